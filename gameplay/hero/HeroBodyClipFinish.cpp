// The ways the level ends for the hero: the finish move, completion, falling out, spikes, being
// eaten; the soft restart's fade and respawn; teleports.
#include <box2d/b2_body.h>

#include "content/effects/HeroTail.h"
#include "content/tables/Sounds.h"
#include "engine/effects/TweeningExtensions.h"
#include "engine/effects/tweening/Tweener.h"
#include "engine/sound/SoundManager.h"
#include "engine/util/VectorUtil.h"
#include "engine/visual/Sprite.h"
#include "engine/visual/animation/IAnimatedNode.h"
#include "gameplay/hero/HeroBodyClip.h"
#include "gameplay/hero/HeroExplosion.h"
#include "gameplay/hero/HeroEye.h"
#include "gameplay/level/VelvaneLevelBuilder.h"
#include "gameplay/objects/balloon/BaloonBodyClip.h"
#include "gameplay/objects/strips/BlackTail.h"
#include "gameplay/physics/Box2DConfig.h"
#include "gameplay/physics/FarseerUtil.h"
#include "gameplay/screen/VelvaneGame.h"
#include "progress/UserData.h"

namespace Velvane::Gameplay {

namespace Tweens = Pelmora2D::Effects::TweeningExtensions;
using Pelmora2D::Action;
using Pelmora2D::Vector2;
using Pelmora2D::Sound::SoundManager;

namespace {

constexpr float kTailFadeSeconds = 0.3f;
constexpr float kRestartTailFadeSeconds = 0.1f;
constexpr float kHideBodyDelay = 0.1f;
constexpr float kBodyFadeSeconds = 0.2f;
constexpr float kExplodeFadeSeconds = 0.15f;
constexpr float kSpikesPause = 1;
constexpr float kSpikesMoveSpeed = 1;
const std::string kCloseEye = "McEyeClose";

}  // namespace

void HeroBodyClip::FinishLevelSpeedEyeAnimation(Vector2 target, float speed,
                                                const std::optional<std::string>& eyeAnimation) {
    // A blocked finish returns before any state changes, so nothing is scheduled and no finish or
    // teleport listener hears of it.
    if (finishBlocked_) {
        return;
    }
    finishing_ = true;
    movingToTarget_ = true;
    finishSpeed_ = speed;
    finishTarget_ = target;
    const BodyHandle& body = Body();
    // As a static sensor the body neither falls nor collides while MoveToFinishTarget slides it by
    // hand; its velocities are zeroed too.
    body.SetType(b2_staticBody);
    body.SetLinearVelocity({0, 0});
    body.SetAngularVelocity(0);
    FarseerUtil::SetSensor(body, true);
    if (eyeAnimation) {
        PlayEye(*eyeAnimation, false, false, true);
        // The listener removes itself in OnEyeCloseFinish, so the end handler runs once for this
        // animation.
        eye_->AnimationEndEvent().AddListener(Action::Bind<&HeroBodyClip::OnEyeCloseFinish>(this));
    }
    // During a restart the play screen is not told: no finished flag and no hand-over, only the
    // listeners and tails below.
    if (!restarting_) {
        if (completed_) {
            Game().SetFinished(true);
        }
        Schedule(Action::Bind<&HeroBodyClip::OnFinish>(this), FinishDelay);
    }
    finishEvent_.SendEvent();
    // Sends the teleport event and runs the destroy actions, so linked tentacles let go of the
    // hero.
    RaiseTeleportEvent();
    if (IsPlainHero()) {
        FadeOutTails();
    }
}

// Called per update while movingToTarget_ is set; with a distance of 5 m and speed 1 the target is
// reached on the fifth call.
void HeroBodyClip::MoveToFinishTarget() {
    const Vector2 next = Pelmora2D::VectorUtil::StepTo(Body().Position(), finishTarget_, finishSpeed_);
    MoveBody(next);
    FollowBody();
    // Only an exact arrival ends the move; the fall-out passes its own position with speed 0.
    if (next == finishTarget_) {
        movingToTarget_ = false;
        // Only the ending hero hears of the arrival; the plain hero just stops there.
        if (!IsPlainHero()) {
            FinishReached(finishTarget_);
        }
    }
}

void HeroBodyClip::RaiseTeleportEvent() {
    teleportEvent_.SendEvent();
    RunDestroyActions();
}

void HeroBodyClip::RunDestroyActions() {
    // The linked tentacles let go at their next update and take their actions out then; a copy,
    // since an action may still change the list.
    const std::vector<Action> actions = destroyActions_;
    for (const Action& action : actions) {
        action();
    }
}

// Leaves the eye on the last frame of the closing clip and hides it, with random animations off so
// it does not open again.
void HeroBodyClip::OnEyeCloseFinish() {
    eye_->AnimationEndEvent().RemoveListener(Action::Bind<&HeroBodyClip::OnEyeCloseFinish>(this));
    eye_->SetEyeContent({kCloseEye, std::nullopt, false, false});
    if (auto* clip = dynamic_cast<Pelmora2D::Visual::IAnimatedNode*>(eye_->EyeClip().get())) {
        clip->GotoAndStop(static_cast<float>(clip->TotalFrames() - 1));
    }
    eye_->SetRandomAnimationsEnabled(false);
    eye_->SetVisible(false);
}

// finishHandled_ is set even when the finish is blocked; an ending hero that completed finishes
// its own way, so only its failures go on.
void HeroBodyClip::OnFinish() {
    if (restarting_) {
        return;
    }
    finishHandled_ = true;
    if (!finishBlocked_ && (IsPlainHero() || !completed_)) {
        DoFinish();
    }
}

// The fail waits finishPause_ more seconds: 0 after a fall, 1 after spikes, the given pause after
// being eaten.
void HeroBodyClip::DoFinish() {
    if (!completed_) {
        Schedule(Action::Bind<&HeroBodyClip::CallFail>(this), finishPause_);
    } else {
        // The target is passed in design units, converted from body metres.
        Game().Finish(Box2DConfig::ToDesignUnits(finishTarget_));
    }
}

void HeroBodyClip::CallFail() {
    ended_ = false;
    // Due in the same frame as a restart that came first: the restart has taken its place.
    if (!endedAtRestart_ && !finishBlocked_ && !restarting_) {
        Game().Fail(0);
    }
    // Cleared after each fail call so the flag covers one restart only.
    endedAtRestart_ = false;
}

void HeroBodyClip::HandleRestartFlag() {
    Game().DisableRestart();
}

// Guarded by finishing_, so a second exit or an exit after a failure does nothing.
void HeroBodyClip::CompleteLevelSpeed(Vector2 target, float speed) {
    if (finishing_) {
        return;
    }
    completed_ = true;
    VelvaneGame& game = Game();
    // Restart and the pause and restart buttons go before the finish move starts.
    game.DisableRestart();
    VelvaneGame::HideButton(game.PauseButton().get());
    VelvaneGame::HideButton(game.RestartButton().get());
    if (auto* balloon = dynamic_cast<BaloonBodyClip*>(game.Balloon())) {
        balloon->MarkLevelCompleted();
    }
    // The plain hero closes its eye; the ending hero keeps its eye as it is.
    FinishLevelSpeedEyeAnimation(target, speed, IsPlainHero() ? std::optional(kCloseEye) : std::nullopt);
}

void HeroBodyClip::EatSpeedPauseScaleTime(Vector2 target, float speed, float pause, float scale, float time) {
    if (finishing_) {
        return;
    }
    // The balloon lets go before the body turns static in the finish move.
    ReleaseFromBalloon();
    // Set before the move, so CanTeleport turns false for the rest of this life.
    ended_ = true;
    finishPause_ = pause;
    std::optional<std::string> animation = kCloseEye;
    // Kept for a subclass that lets a completed hero end again; the ending hero stays in its finish
    // move once it has completed, so it never gets here.
    if (!IsPlainHero() && completed_) {
        animation.reset();
        HandleRestartFlag();
    }
    FinishLevelSpeedEyeAnimation(target, speed, animation);
    // Called after the finish move so the shrink runs while the hero slides into the flower.
    SetScaleTime(scale, time);
}

void HeroBodyClip::Explode() {
    if (finishing_) {
        return;
    }
    ReleaseFromBalloon();
    ended_ = true;
    Game().Progress().IncrementStatistic(UserData::StatAccupuncture);
    SoundManager::PlayRandomSound(Content::Sounds::SpikesDeathSounds(), 0.7f);
    finishPause_ = kSpikesPause;
    // The target is the body's own position, so the hero stays where it burst.
    FinishLevelSpeedEyeAnimation(Body().Position(), kSpikesMoveSpeed, std::nullopt);
    // Set after the finish move; DoExplode checks it, so it must hold before the explosion runs.
    exploded_ = true;
    explosion_ = std::make_unique<HeroExplosion>();
    explosion_->Explode(*this, Game());
}

// Fades view and highlight together, then hides the whole container once the fade has ended.
void HeroBodyClip::DoExplode() {
    // A shake outlasting a restart ends after the respawn (exploded is cleared then): the new life
    // stays in view.
    if (restarting_ || !exploded_) {
        return;
    }
    Tweens::FadeTo(*view_, kExplodeFadeSeconds, 0.0f);
    Tweens::FadeTo(*hotspot_, kExplodeFadeSeconds, 0.0f);
    Schedule(Action::Bind<&HeroBodyClip::Hide>(this), kExplodeFadeSeconds);
    if (tail_) {
        tail_->SetVisible(false);
    }
}

void HeroBodyClip::Hide() {
    container_->SetVisible(false);
}

// Example: a body at Y = -3 stays; at -3.01 it fails, with no extra pause after the 0.5 s
// hand-over.
void HeroBodyClip::CheckOutOffLevel() {
    if (Body().Position().Y >= FallOutHeight || finishing_) {
        return;
    }
    SoundManager::PlayRandomSound(Content::Sounds::FallDeathSounds(), 1);
    finishPause_ = 0;
    std::optional<std::string> animation = kCloseEye;
    // As in EatSpeedPauseScaleTime.
    if (!IsPlainHero() && completed_) {
        animation.reset();
        HandleRestartFlag();
    }
    FinishLevelSpeedEyeAnimation(Body().Position(), 0, animation);
    Game().Progress().IncrementStatistic(UserData::StatOutOfScreen);
}

// Ribbons fade out; the drawn tail shrinks to nothing instead.
void HeroBodyClip::FadeOutTails() {
    for (const std::shared_ptr<BlackTail>& ribbon : blackTails_) {
        Tweens::FadeTo(*ribbon, kTailFadeSeconds, 0.0f);
    }
    if (tail_) {
        Tweens::ScaleTo(*tail_, kTailFadeSeconds, 0.0f);
    }
}

void HeroBodyClip::ReleaseFromBalloon() {
    if (auto* balloon = dynamic_cast<BaloonBodyClip*>(Game().Balloon())) {
        balloon->ReleaseHero();
    }
}

// Timeline: drawn tail fades in 0.1 s, body fade starts at 0.1 s and lasts 0.2 s, Respawn runs at
// 0.3 s.
void HeroBodyClip::Restart() {
    ReleaseFromBalloon();
    restarting_ = true;
    // A finish move under way comes to nothing: its hand-over and failure are dropped, and the
    // respawn starts a life that can end again.
    UnSchedule(Action::Bind<&HeroBodyClip::OnFinish>(this));
    UnSchedule(Action::Bind<&HeroBodyClip::CallFail>(this));
    finishEvent_.SendEvent();
    // Remembers whether this life had already failed, for a fail call due in the same frame.
    endedAtRestart_ = ended_;
    RaiseTeleportEvent();
    if (IsPlainHero()) {
        FadeOutTails();
    }
    if (tail_) {
        Content::Effects::HeroTail* tail = tail_.get();
        Tweens::FadeTo(*tail_, kRestartTailFadeSeconds, 0.0f).OnComplete([tail] { tail->SetVisible(false); });
    }
    Schedule(Action::Bind<&HeroBodyClip::HideBody>(this), kHideBodyDelay);
}

void HeroBodyClip::HideBody() {
    Tweens::FadeTo(*container_, kBodyFadeSeconds, 0.0f);
    Schedule(Action::Bind<&HeroBodyClip::Respawn>(this), kBodyFadeSeconds);
}

// False during a restart, with tentacles off, or after being eaten or bursting on spikes.
bool HeroBodyClip::CanTeleport() const {
    return !restarting_ && snotEnabled_ && !ended_;
}

void HeroBodyClip::Teleport(BodyClip& entry) {
    // The trailing ribbon is left ending at the entry portal's body before the hero moves.
    PinNewestTail(entry.Body().Position());
    RaiseTeleportEvent();
}

void HeroBodyClip::AfterTeleport() {
    // A restart in progress starts no new ribbon; the respawn handles the next life.
    if (!restarting_) {
        NewBlackTail();
    }
}

// The container jumps to the body position at once.
void HeroBodyClip::ForceClipPosition() {
    FollowBody();
}

}  // namespace Velvane::Gameplay
