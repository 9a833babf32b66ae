#pragma once

#include <memory>
#include <vector>

#include "engine/util/Delegate.h"
#include "engine/util/EventSender.h"
#include "engine/util/Vector.h"
#include "gameplay/IClickable.h"
#include "gameplay/IRestartable.h"
#include "gameplay/IVectorPositionProvider.h"
#include "gameplay/VelvaneBodyClip.h"
#include "gameplay/objects/suckers/Bouncer.h"
#include "gameplay/physics/FixtureHandle.h"

namespace Pelmora2D::Input {
class Touch;
}

namespace Pelmora2D::Visual {
class Sprite;
}

namespace Velvane::Gameplay {

class MonsterEye;
class SuckerEndBodyClip;
class SuckerNeckSprite;

// The sucker's numbers. Lengths in metres unless said otherwise, times in seconds of level time.
struct SuckerTuning {
    // Touches count this close to the base or to the bar's end.
    static constexpr float TouchReach = 2;
    // A drag released farther than this from the base builds a bar; nearer, it removes it.
    static constexpr float MinBarLength = 1.5f;
    // A new bar replacing an old one waits this long.
    static constexpr float RebuildDelay = 0.2f;
    static constexpr float JoinSoundDelay = 0.15f;
    static constexpr float EyeTargetDelayMin = 1.5f;
    static constexpr float EyeTargetDelaySpan = 1.0f;
    // A hit this far from the base counts as a hit on the bar.
    static constexpr float BaseRadius = 1.1666666f;
    static constexpr float BodyRadius = 0.1f;
    static constexpr float BarHalfThickness = 0.1f;
    // Pixels of the screen kept free between a drag and the visible edge.
    static constexpr float ScreenMarginPixels = 30;
    // Pixels per second the drawn end moves toward its place.
    static constexpr float EndSpeedPixels = 1000;
    // Opacities (of 255) of the reach frame and the end's highlight, and their steps per second.
    static constexpr float FrameDragOpacity = 200;
    static constexpr float FrameIdleOpacity = 80;
    static constexpr float FrameOpacityRate = 200;
    static constexpr float HighlightOpacityRate = 600;
    // The reach frame's art is 200 pixels wide.
    static constexpr float FrameArtWidth = 200;
};

// Extendable neck on a static base. Drag the tip to any point in range; letting go builds a rigid
// bar base->point with its own touchable tip (SuckerEndBodyClip). A new drag swaps the bar after a
// short delay; releasing close to the base deletes it. The item's body becomes a small static base.
class SuckerBodyClip : public VelvaneBodyClip, public IClickable, public IVectorPositionProvider, public IRestartable {
public:
    using Tuning = SuckerTuning;

    SuckerBodyClip(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                   std::shared_ptr<Content::Hashtable> config);
    ~SuckerBodyClip() override;

    void Update(float dt) override;
    void OnCollisionStartPoint(const BodyHandle& other, PhysicsContact& contact) override;
    Pelmora2D::Vector2 PositionVec() const override { return VelvaneBodyClip::PositionVec(); }

    // ---- touches ----
    int Priority(Pelmora2D::Vector2 /*point*/) override { return 0; }
    float TouchDistance(Pelmora2D::Vector2 point) override;
    bool AcceptFreeTouches() const override { return false; }
    bool TouchBegan(Pelmora2D::Input::Touch& touch) override;
    void TouchEnd(Pelmora2D::Input::Touch& touch) override;
    void TouchMove(Pelmora2D::Input::Touch& /*touch*/) override {}
    void Restart() override;

    // Where a drag would put the end now (metres).
    Pelmora2D::Vector2 TargetPosition() const;
    void RefreshGhostPosition(float dt, Pelmora2D::Vector2 target);
    // An InvalidOperationException "already dragging" while a drag runs.
    void StartDrag(Pelmora2D::Input::Touch& touch);
    void FinishDrag();
    virtual void CreateBodies();
    void DestroyBodies();
    // The player dragged the sucker or its end.
    virtual void MarkTouched() {}

    Pelmora2D::Events::EventSender<>& BarBuiltEvent() noexcept { return barBuiltEvent_; }
    Pelmora2D::Events::EventSender<>& BarRemovedEvent() noexcept { return barRemovedEvent_; }

    bool HasBar() const noexcept { return hasBar_; }
    bool Busy() const noexcept { return busy_; }
    bool Dragging() const noexcept { return dragTouch_ != nullptr; }
    float MaxLength() const noexcept { return maxLength_; }
    float BarAngle() const noexcept { return barAngle_; }
    Pelmora2D::Vector2 EndPosition() const noexcept { return endPosition_; }
    Pelmora2D::Vector2 EndOffset() const noexcept { return endOffset_; }
    const FixtureHandle& BarFixture() const noexcept { return barFixture_; }
    const BodyHandle& EndBody() const noexcept { return endBody_; }
    SuckerEndBodyClip* EndClip() const noexcept { return endClip_.get(); }
    const NodePtr& Ghost() const noexcept { return ghost_; }
    const std::shared_ptr<SuckerNeckSprite>& Neck() const noexcept { return neck_; }
    const std::shared_ptr<MonsterEye>& Eye() const noexcept { return eye_; }
    const NodePtr& Frame() const noexcept { return frame_; }
    const NodePtr& EndHighlight() const noexcept { return endHighlight_; }

protected:
    void Initialize() override;
    // The springy sucker's neck has no texture and its own end art.
    virtual bool Springy() const { return false; }
    virtual void PlayBounceSound();
    void PlayJoinSound();
    void RefreshPositionProvider();
    void SetEndPosition(Pelmora2D::Vector2 value) noexcept { endPosition_ = value; }
    void HideGhost();

private:
    void ReplaceBody();
    void ScheduledCreateBodies();
    std::shared_ptr<SuckerNeckSprite> MakeNeck() const;

    Pelmora2D::Events::EventSender<> barBuiltEvent_;
    Pelmora2D::Events::EventSender<> barRemovedEvent_;
    NodePtr ghost_;
    Bouncer endBouncer_{4, 7, 3};
    std::shared_ptr<SuckerEndBodyClip> endClip_;
    // End clips taken down while they may still be running (their own touch end): released at the
    // sucker's next update.
    std::vector<std::shared_ptr<SuckerEndBodyClip>> retiredEnds_;
    BodyHandle endBody_;
    std::shared_ptr<MonsterEye> eye_;
    std::shared_ptr<SuckerNeckSprite> ghostNeck_;
    NodePtr ghostEnd_;
    NodePtr frame_;
    FixtureHandle barFixture_;
    std::shared_ptr<SuckerNeckSprite> neck_;
    NodePtr endNode_;
    NodePtr endHighlight_;
    Pelmora2D::Input::Touch* dragTouch_ = nullptr;
    Pelmora2D::Action createBodiesAction_;
    Pelmora2D::Action joinSoundAction_;
    Pelmora2D::Action positionProviderAction_;
    float barAngle_ = 0;
    float maxLength_ = 0;
    float width_ = 0;
    bool busy_ = false;
    bool hasBar_ = false;
    Pelmora2D::Vector2 drawnEndOffset_;
    Pelmora2D::Vector2 endPosition_;
    Pelmora2D::Vector2 endOffset_;
};

// The touchable end of a sucker's bar: dragging it drags the sucker.
class SuckerEndBodyClip : public VelvaneBodyClip, public IClickable {
public:
    SuckerEndBodyClip(LevelBuilderBase& builder, BodyHandle body, SuckerBodyClip& sucker);

    int Priority(Pelmora2D::Vector2 /*point*/) override { return 1; }
    float TouchDistance(Pelmora2D::Vector2 point) override { return VelvaneBodyClip::TouchDistance(point); }
    bool AcceptFreeTouches() const override { return false; }
    bool TouchBegan(Pelmora2D::Input::Touch& touch) override;
    void TouchEnd(Pelmora2D::Input::Touch& touch) override;
    void TouchMove(Pelmora2D::Input::Touch& /*touch*/) override {}

    SuckerBodyClip& Sucker() const noexcept { return sucker_; }
    bool OwnsTouch() const noexcept { return touch_ != nullptr; }

private:
    Pelmora2D::Input::Touch* touch_ = nullptr;
    SuckerBodyClip& sucker_;
};

}  // namespace Velvane::Gameplay
