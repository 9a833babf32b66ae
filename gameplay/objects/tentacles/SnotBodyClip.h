#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/effects/easing/CosChanger.h"
#include "engine/util/EventSender.h"
#include "engine/util/Vector.h"
#include "gameplay/IClickable.h"
#include "gameplay/IRestartable.h"
#include "gameplay/IVectorPositionProvider.h"
#include "gameplay/objects/tentacles/SnotBodyClipBase.h"
#include "gameplay/physics/RevoluteJointDef.h"
#include "gameplay/physics/RevoluteJointHandle.h"

namespace Pelmora2D::Input {
class Touch;
}

namespace Pelmora2D::Visual {
class Sprite;
}

namespace Velvane::Gameplay {

class BlackTail;
class DragableBodyClip;
class ISnotLinked;
class MonsterEye;
class SnotEye;
class SnotPoint;

// The grabbable tentacle: the player drags its tip, and when the tip comes within reach of the hero
// or a balloon it snaps onto it with a revolute joint and holds it until the root eye is tapped (or
// the linked object goes away). While dragged, the tip is a static body that follows the finger,
// kept within a reach of the root; a tentacle that hangs only from free dynamic bodies lets go of
// its anchor for the drag and is pinned again where the drag leaves its root.
//
// Units: metres and seconds; node positions in level pixels. The tentacle lives as long as the
// level. Made by the body-clip factory for items of class "SnotBodyClip" on the rope its item built.
class SnotBodyClip : public SnotBodyClipBase,
                     public IClickable,
                     public IVectorPositionProvider,
                     public IRestartable {
public:
    // Where a drag wants the tip, and the linkable body found there, if any.
    struct DragTarget {
        BodyHandle Body;
        Pelmora2D::Vector2 Point;
    };

    static constexpr int FreeLayer = 4;
    static constexpr int ActiveLayer = 5;
    // The tip keeps within this many rope lengths of the root while dragged.
    static constexpr float PlainReach = 2.6f;
    // A linkable body this close to the drag target is linked (metres).
    static constexpr float PlainLinkRadius = 2.0f;
    static constexpr float SubclassLinkRadius = 1.3333334f;
    // After a drag ends, a linkable body that comes near still links for this long (s).
    static constexpr float LinkGraceSeconds = 0.3f;
    // Linear damping of a plain tentacle's parts: free, dragged, linked.
    static constexpr float FreeDamping = 0.5f;
    static constexpr float DragDamping = 3.0f;
    static constexpr float LinkedDamping = 0.0f;
    // The pull toward the root a plain tentacle's tip gets when it lets go (newtons).
    static constexpr float DisconnectForce = 10.0f;
    // The final level's file number: its tentacles wait longer for their first blink.
    static constexpr int FinalLevelNumber = 169;

    SnotBodyClip(LevelBuilderBase& builder, std::shared_ptr<SnotData> rope, NodePtr clip,
                 std::shared_ptr<Content::Hashtable> config);
    ~SnotBodyClip() override;

    void Update(float dt) override;

    // ---- the rope clip's steps ----
    Pelmora2D::Vector2 StartPosition() const override;
    int Layer() const override { return FreeLayer; }
    std::string BaseEndClipName() const override;
    std::string BaseClipName() const override;
    void AddClipsToStage() override;
    std::shared_ptr<SnotSprite> CreateClip() override;
    // While linked, the link point on the linked body; otherwise the tip.
    Pelmora2D::Vector2 EndPosition() const override;

    // ---- touches ----
    int Priority(Pelmora2D::Vector2 /*point*/) override { return 1; }
    float TouchDistance(Pelmora2D::Vector2 point) override { return VelvaneBodyClip::TouchDistance(point); }
    bool AcceptFreeTouches() const override { return true; }
    bool TouchBegan(Pelmora2D::Input::Touch& touch) override;
    void TouchEnd(Pelmora2D::Input::Touch& touch) override;
    // The drag follows the touch in Update.
    void TouchMove(Pelmora2D::Input::Touch& /*touch*/) override {}

    // The tip, for the eyes that watch it.
    Pelmora2D::Vector2 PositionVec() const override;
    // Only the grace period after a drag is forgotten; links end by their own triggers.
    void Restart() override;

    // ---- the steps the strong tentacle changes ----
    // Moves the tip 50% of the remaining distance per call (smooths the finger's jitter); links
    // to the target's body if that body can be linked.
    virtual void UpdateDragBodyPosition(const DragTarget& target, float dt);
    // Nothing when not dragged.
    virtual void EndDrag();

    // ---- what the root eye and the hints use ----
    // Lets go of the linked object (the last step, ending a drag, happens in any case).
    void ReleaseSnot();
    // Every part keeps a fifth of its velocity.
    void StopParts();
    // Wakes every part and gives it the linear damping.
    void SetDamping(float value);
    Pelmora2D::Events::EventSender<>& LinkEvent() noexcept { return linkEvent_; }
    Pelmora2D::Events::EventSender<>& ReleaseEvent() noexcept { return releaseEvent_; }

    // The drag target of the touch (held within the reach of the root) and of a point.
    DragTarget GetDragTarget() const;
    DragTarget GetDragTarget(Pelmora2D::Vector2 point) const;
    // Whether the rope keeps its root joint while dragged: some chain of joints from the root
    // reaches a body that is not dynamic (never for a dynamic-drag tentacle).
    bool IsConnectedToStatic() const;

    // ---- state ----
    float RopeLength() const noexcept { return ropeLength_; }
    ISnotLinked* Linked() const noexcept { return linked_; }
    bool IsLinked() const noexcept { return linkJoint_.has_value(); }
    const RevoluteJointHandle& LinkJoint() const;
    bool IsDragged() const noexcept { return dragTouch_ != nullptr; }
    Pelmora2D::Input::Touch* DragTouch() const noexcept { return dragTouch_; }
    float DragEndTime() const noexcept { return dragEndTime_; }
    bool Blinking() const noexcept { return blinking_; }
    bool DynamicDrag() const noexcept { return dynamicDrag_; }
    bool Movable() const noexcept { return movable_; }
    bool ReleaseRequested() const noexcept { return releaseRequested_; }
    bool RootDetached() const noexcept { return rootDetached_; }
    bool Enabled() const noexcept { return enabled_; }
    void SetEnabled(bool value) noexcept { enabled_ = value; }
    const RevoluteJointDef& RootJointDef() const noexcept { return *rootJointDef_; }
    DragableBodyClip* Holder() const noexcept { return holder_; }
    const std::shared_ptr<SnotEye>& RootEye() const noexcept { return rootEye_; }
    const std::shared_ptr<BlackTail>& Tail() const noexcept { return tail_; }
    const std::shared_ptr<Pelmora2D::Visual::Sprite>& Highlight() const noexcept { return highlight_; }
    MonsterEye* RootMonsterEye() const noexcept;
    // The point the movable root stands on now; none for a fixed root.
    const std::shared_ptr<SnotPoint>& HomePoint() const noexcept { return homePoint_; }

protected:
    void Initialize() override;
    // Exactly a grabbable tentacle, not a subclass: only it changes its parts' damping, pulls its
    // tip home on release, shows a highlight and a tail.
    bool IsPlain() const;
    // Links the tip at the point to the body's linkable clip.
    void JoinToPosition(const BodyHandle& body, Pelmora2D::Vector2 point);

private:
    void SetContainerLayer(int layer);
    void TryRemoveJoint();
    void CreateHighlite();
    void CreateTail();
    void Blink();
    void EndBlink();
    void OnLinkedDestroy();
    void OnAnchorReplaced();
    void ApplyDisconnectForce();
    void SetEyeOpen(bool open);
    bool SearchConnected(const BodyHandle& body, std::vector<BodyHandle>& visited) const;
    bool SearchTentacle(std::vector<BodyHandle>& visited) const;

    float ropeLength_ = 0;
    std::optional<RevoluteJointDef> rootJointDef_;
    std::shared_ptr<BlackTail> tail_;
    std::shared_ptr<Pelmora2D::Visual::Sprite> highlight_;
    std::optional<Pelmora2D::Effects::Easing::CosChanger> highlightPulse_;
    ISnotLinked* linked_ = nullptr;
    // The linked object's body: once it is destroyed the object is not called back any more.
    BodyHandle linkedBody_;
    std::shared_ptr<SnotEye> rootEye_;
    std::shared_ptr<SnotPoint> homePoint_;
    std::optional<RevoluteJointHandle> linkJoint_;
    Pelmora2D::Input::Touch* dragTouch_ = nullptr;
    DragableBodyClip* holder_ = nullptr;
    Pelmora2D::Events::EventSender<> linkEvent_;
    Pelmora2D::Events::EventSender<> releaseEvent_;
    float dragEndTime_ = -1;
    bool blinking_ = false;
    bool dynamicDrag_ = false;
    bool releaseRequested_ = false;
    bool rootDetached_ = false;
    bool movable_ = false;
    bool enabled_ = true;
};

}  // namespace Velvane::Gameplay
