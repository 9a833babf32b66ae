#pragma once

#include <span>
#include <string>

#include "content/effects/EyeBase.h"
#include "engine/util/Delegate.h"
#include "engine/util/EventSender.h"
#include "engine/visual/animation/IAnimatedNode.h"

namespace Velvane::Content::Effects {

// An eye that plays one of its animations now and then (3 to 10 seconds after the previous one
// ended) and on request. An animation runs until its clip ends; then the resting view returns, a
// new delay starts and AnimationEndEvent is raised. A clip that is not animated (the catalog's empty
// node for a name it lacks) ends the animation at the eye's next update.
//
// The node's parent does not update it (its updating flag is off): its owner runs its node update.
// Delays run on the eye's own tweener.
class RandomAnimationEye : public EyeBase {
public:
    explicit RandomAnimationEye(IPlayScreen* game);
    ~RandomAnimationEye() override;

    // Blinks, winks, a smile and an angry look, shared by every random eye.
    static std::span<const EyeAnimation> DefaultAnimations();

    // The table random animations are drawn from.
    virtual std::span<const EyeAnimation> Animations() const { return DefaultAnimations(); }
    // Starts the delay before the next random animation, when there are animations.
    virtual void ScheduleAnimation();
    // Plays animation now; without force nothing happens while another one runs, with force the
    // running one ends first.
    virtual void PlayAnimation(const EyeAnimation& animation, bool force);

    // Ends a running animation as the end of its clip would (a new delay starts; the resting view
    // returns when RestoreDefault), but raises no AnimationEndEvent: for owners that take the eye
    // back to rest themselves, when whatever waited for that end no longer applies. Nothing while
    // no animation runs.
    void StopAnimation();

    bool HasAnimations() const { return !Animations().empty(); }
    // The play screen is of the white look.
    bool IsWhite() const;
    // The play screen is of the black or white look or chapter index 6: the eye shows the "Black"
    // variants of its animations. Never without a play screen.
    bool BlackEye() const;
    // name + "Black" for a black eye, else name.
    std::string ProcessName(const std::string& name) const override;

    // Ends an animation whose clip cannot end by itself, then the eye's update.
    void Update(float dt) override;

    Pelmora2D::Events::EventSender<>& AnimationEndEvent() noexcept { return animationEndEvent_; }
    bool Playing() const noexcept { return playing_; }
    // Return to the resting view when an animation ends (true at first).
    bool RestoreDefault() const noexcept { return restoreDefault_; }
    void SetRestoreDefault(bool value) noexcept { restoreDefault_ = value; }
    // Random animations may play (true at first).
    bool RandomAnimationsEnabled() const noexcept { return randomAnimationsEnabled_; }
    void SetRandomAnimationsEnabled(bool value) noexcept { randomAnimationsEnabled_ = value; }

protected:
    void Initialize() override;
    // Called when an animation starts.
    virtual void OnAnimation(const EyeAnimation& /*animation*/) {}
    // The end of a delay: a random animation of the table, or another delay while random
    // animations are off or there are none.
    void Animate();
    // Runs Animate after delay seconds on the eye's tweener (a bound member: no allocation once the
    // tween pool is warm).
    void ScheduleAnimate(float delay);

private:
    void EndAnimation();
    void OnClipEnd(Pelmora2D::Visual::IAnimatedNode* clip);
    void StopListening();

    Pelmora2D::Events::EventSender<> animationEndEvent_;
    bool restoreDefault_ = true;
    bool randomAnimationsEnabled_ = true;
    bool playing_ = false;
    // The animation's clip cannot raise its end: the next update ends it.
    bool endPending_ = false;
    Pelmora2D::ActionOf<Pelmora2D::Visual::IAnimatedNode*> clipEndHandler_;
    // The clip whose end event holds the handler, kept until it is removed there.
    Pelmora2D::Visual::NodePtr listenedClip_;
};

}  // namespace Velvane::Content::Effects
