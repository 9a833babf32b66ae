#pragma once

#include <memory>
#include <vector>

#include "engine/util/EventSender.h"
#include "engine/util/Vector.h"
#include "gameplay/objects/tentacles/SnotBodyClipBase.h"
#include "gameplay/physics/MouseJointHandle.h"

namespace Pelmora2D::Input {
class Touch;
}

namespace Velvane::Gameplay {

class TrampolinePartBodyClip;
class Trajectory;

// The trampoline: a band of planks pinned at both ends, pulled back by the player like a slingshot
// while a dotted launch path is shown. On release the band springs back and launches whatever rests
// on its inner side along that path; launch strength grows with the pull. Its body is the last plank, whose
// plank clip it keeps and updates; the planks take the touches.
//
// Units: metres, seconds, kilograms; the path in level pixels. Made by the body-clip factory for
// items of class "TrampolineBodyClip" on a "trampoline" rope.
class TrampolineBodyClip : public SnotBodyClipBase {
public:
    // A band of this length (metres) has SizeFactor 1.
    static constexpr float ReferenceLength = 6.533333f;
    // Pulls shorter than this (metres, times SizeFactor for MinPull) fling nothing.
    static constexpr float PullThreshold = 1.621671f;
    static constexpr float MaxPullFactor = 5.0f;
    // The mouse joint's target keeps within this distance of the middle plank (metres).
    static constexpr float MaxJointReach = 1.6666666f;
    // Bodies flung for this long after a launch when they land on the band (s).
    static constexpr float LateLaunchSeconds = 0.3f;
    static constexpr float PlankImpulse = 6.0f;
    static constexpr float BodyImpulse = 22.0f;
    static constexpr int PathLayer = 11;
    // The mouse joint's pull: newtons, hertz, damping ratio.
    static constexpr float MouseMaxForce = 500.0f;
    static constexpr float MouseFrequency = 100.0f;
    static constexpr float MouseDamping = 0.7f;

    TrampolineBodyClip(LevelBuilderBase& builder, std::shared_ptr<SnotData> rope, NodePtr clip,
                       std::shared_ptr<Content::Hashtable> config);
    ~TrampolineBodyClip() override;

    void Update(float dt) override;
    // Keeps the plank clip the last plank carried before the band takes its place.
    void SetBody(const BodyHandle& body) override;

    // ---- the rope clip's steps ----
    void InitSizes() override;
    std::string BaseEndClipName() const override;
    std::string BaseClipName() const override;
    void AddClipsToStage() override;
    NodePtr CreateEye() override { return nullptr; }
    std::shared_ptr<SnotSprite> CreateClip() override;

    // ---- pulling and launching ----
    void StartDrag(Pelmora2D::Input::Touch& touch);
    void StopDrag();
    // The pull toward rel (metres from Center): path, joint target and the bodies held on the band.
    void UpdateDragPositionTime(Pelmora2D::Vector2 rel, float dt);
    void Launch();
    // A counting plank began touching other.
    void OnCollisionStart(const BodyHandle& other);

    // ---- state ----
    Pelmora2D::Events::EventSender<>& DragStartEvent() noexcept { return dragStartEvent_; }
    Pelmora2D::Events::EventSender<>& HeroContactEvent() noexcept { return heroContactEvent_; }
    bool Dragging() const noexcept { return dragging_; }
    // Set by the first grab and kept: a touch that ends on a plank launches while it is set.
    bool HasDragTouch() const noexcept { return dragTouch_ != nullptr; }
    const MouseJointHandle& MouseJoint() const noexcept { return mouseJoint_; }
    const std::vector<BodyHandle>& LaunchedBodies() const noexcept { return launchedBodies_; }
    TrampolinePartBodyClip* TipPartClip() const noexcept { return tipPartClip_; }
    const std::shared_ptr<Trajectory>& Path() const noexcept { return path_; }
    // The middle plank.
    const BodyHandle& CenterBody() const;
    float Length() const noexcept { return length_; }
    float SizeFactor() const noexcept { return sizeFactor_; }
    float MinPull() const noexcept { return minPull_; }
    float MaxPull() const noexcept { return maxPull_; }
    float PullRange() const noexcept { return pullRange_; }
    float SinceLaunch() const noexcept { return sinceLaunch_; }
    Pelmora2D::Vector2 Center() const noexcept { return center_; }
    Pelmora2D::Vector2 Normal() const noexcept { return normal_; }
    Pelmora2D::Vector2 LastLaunchImpulse() const noexcept { return lastLaunchImpulse_; }

protected:
    void Initialize() override;

private:
    void SetPathShown(bool shown);
    void SetJointsDamping();
    static void Fling(const BodyHandle& body, Pelmora2D::Vector2 impulsePerMass);

    Pelmora2D::Events::EventSender<> dragStartEvent_;
    Pelmora2D::Events::EventSender<> heroContactEvent_;
    MouseJointHandle mouseJoint_;
    std::vector<BodyHandle> launchedBodies_;
    TrampolinePartBodyClip* tipPartClip_ = nullptr;
    std::shared_ptr<Trajectory> path_;
    // The touch of the last grab; never cleared, so a touch that ends on a plank launches.
    Pelmora2D::Input::Touch* dragTouch_ = nullptr;
    float length_ = 0;
    float sizeFactor_ = 1;
    float minPull_ = 0;
    float maxPull_ = 0;
    float pullRange_ = 0;
    float sinceLaunch_ = LateLaunchSeconds;
    bool dragging_ = false;
    Pelmora2D::Vector2 center_;
    Pelmora2D::Vector2 lastLaunchImpulse_;
    Pelmora2D::Vector2 normal_;
};

}  // namespace Velvane::Gameplay
