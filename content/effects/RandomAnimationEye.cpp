/*
 * Makes an eye play a random animation from time to time. Initialize schedules the first try
 * through the tweener. Animate picks an animation, and PlayAnimation shows it and listens for its
 * clip's end. EndAnimation stops listening, schedules the next try and can restore the resting
 * view. A clip that is not an IAnimatedNode is ended at the next Update.
 */
#include "content/effects/RandomAnimationEye.h"

#include "content/effects/IPlayScreen.h"
#include "content/effects/RandomDraw.h"
#include "engine/effects/tweening/Tween.h"
#include "engine/effects/tweening/Tweener.h"
#include "engine/util/MathExtensions.h"
#include "engine/util/Maths.h"

namespace Velvane::Content::Effects {

using Pelmora2D::Visual::IAnimatedNode;

namespace {

const EyeAnimation kDefaultAnimations[] = {
    {"McEyeSmile", std::nullopt, false, true},        {"McEyeBlink", std::nullopt, false, false},
    {"McEyeBlinkOneTime", std::nullopt, false, true}, {"McEyeWink", std::nullopt, false, true},
    {"McEyeAngry", std::nullopt, false, false},
};

}  // namespace

RandomAnimationEye::RandomAnimationEye(IPlayScreen* game) : EyeBase(game) {}

RandomAnimationEye::~RandomAnimationEye() {
    // Unhooks the bound handler so a clip that outlives the eye cannot call into it.
    StopListening();
}

std::span<const EyeAnimation> RandomAnimationEye::DefaultAnimations() {
    return kDefaultAnimations;
}

void RandomAnimationEye::Initialize() {
    EyeBase::Initialize();
    SetUpdating(false);
    // Binds the handler once, so the same handler that is added can later be removed.
    clipEndHandler_ = Pelmora2D::ActionOf<IAnimatedNode*>::Bind<&RandomAnimationEye::OnClipEnd>(this);
    ScheduleAnimation();
}

bool RandomAnimationEye::IsWhite() const {
    return Game() != nullptr && Game()->IsWhite();
}

bool RandomAnimationEye::BlackEye() const {
    const IPlayScreen* game = Game();
    return game != nullptr &&
           (game->IsWhite() || game->IsBlack() || game->ChapterIndex() == IPlayScreen::LastChapterIndex);
}

std::string RandomAnimationEye::ProcessName(const std::string& name) const {
    // Adds the Black suffix in the white, black and chapter 6 looks. Without a play screen the
    // name stays plain.
    return BlackEye() ? name + "Black" : name;
}

void RandomAnimationEye::ScheduleAnimation() {
    if (!HasAnimations()) {
        return;
    }
    // Waits a random 3 to 10 from the tweener; with NextFloat() at 0.5 the delay is 6.5. If there
    // are no animations, nothing is scheduled and the cycle stops.
    ScheduleAnimate(3 + 7 * NextFloat());
}

void RandomAnimationEye::ScheduleAnimate(float delay) {
    Tweener().Start(delay).OnComplete(Pelmora2D::Action::Bind<&RandomAnimationEye::Animate>(this));
}

void RandomAnimationEye::Animate() {
    // While random play is disabled, this only reschedules, so the cycle keeps polling.
    if (!randomAnimationsEnabled_ || !HasAnimations()) {
        ScheduleAnimation();
        return;
    }
    std::span<const EyeAnimation> animations = Animations();
    PlayAnimation(Pelmora2D::MathExtensions::RandomItem(animations), false);
}

void RandomAnimationEye::PlayAnimation(const EyeAnimation& animation, bool force) {
    // Ignores a request without force while an animation plays. With force, the current one is
    // ended first, which also schedules the next try.
    if (playing_) {
        if (!force) {
            return;
        }
        EndAnimation();
    }
    OnAnimation(animation);
    playing_ = true;
    SetEyeContent(animation);
    if (const Pelmora2D::Visual::NodePtr& clip = AnimatedClip()) {
        if (auto* animated = dynamic_cast<IAnimatedNode*>(clip.get())) {
            animated->EndEvent().AddListener(clipEndHandler_);
            listenedClip_ = clip;
        } else {
            // Ends a clip that cannot report its end at the next Update.
            endPending_ = true;
        }
    }
}

void RandomAnimationEye::StopListening() {
    if (listenedClip_) {
        // The cast cannot fail, because listenedClip_ is set only after the same cast succeeded.
        dynamic_cast<IAnimatedNode&>(*listenedClip_).EndEvent().RemoveListener(clipEndHandler_);
        listenedClip_ = nullptr;
    }
}

void RandomAnimationEye::EndAnimation() {
    StopListening();
    endPending_ = false;
    playing_ = false;
    ScheduleAnimation();
    if (restoreDefault_) {
        SetDefaultView();
    }
}

void RandomAnimationEye::StopAnimation() {
    if (playing_) {
        EndAnimation();
    }
}

void RandomAnimationEye::OnClipEnd(IAnimatedNode* /*clip*/) {
    // The clip raising its end may be the last holder of itself once the resting view returns.
    Pelmora2D::Visual::NodePtr keep = listenedClip_;
    EndAnimation();
    // Raises the event after the end, so listeners already see the eye as not playing.
    animationEndEvent_.SendEvent();
}

void RandomAnimationEye::Update(float dt) {
    // Finishes a deferred end before the base update runs.
    if (endPending_) {
        OnClipEnd(nullptr);
    }
    EyeBase::Update(dt);
}

}  // namespace Velvane::Content::Effects
