/*
 * The final level's exit: it reuses the base exit, but when the hero arrives the portal opens to
 * OpenScale and closes only after HideSeconds. A restart brings the portal back to normal size.
 */
#include "gameplay/exit/EndLastLevelBodyClip.h"

#include <numbers>

#include "content/effects/Portal.h"
#include "engine/sound/SoundManager.h"
#include "gameplay/hero/HeroBodyClip.h"

namespace Velvane::Gameplay {

namespace {

// How quickly the portal eases toward its target scale while opening; restart uses the slower rate
// below.
constexpr float kOpenEaseRate = 0.1f;
constexpr float kRestartEaseRate = 0.05f;

}  // namespace

EndLastLevelBodyClip::EndLastLevelBodyClip(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                                           std::shared_ptr<Content::Hashtable> config)
    : EndLevelBodyClip(builder, std::move(body), std::move(clip), std::move(config)),
      oscillator_(-0.2f, 0.2f, 0.3f) {}

void EndLastLevelBodyClip::Update(float dt) {
    EndLevelBodyClip::Update(dt);
    if (pulsing_) {
        oscillator_.Update(dt);
        // The target is OpenScale plus the oscillator's value, so an offset of 0.2 gives 1.9.
        Portal()->SetTargetScale(OpenScale + oscillator_.Value());
    }
}

void EndLastLevelBodyClip::CompleteLevel(HeroBodyClip& hero) {
    // Unlike the base exit, there is no SetScaleTime call, so the hero is drawn in without
    // shrinking.
    hero.CompleteLevelSpeed(Body().Position(), DrawInSpeed);
    Pelmora2D::Sound::SoundManager::PlaySound("end", 0.5f);
    Portal()->SetTargetScale(OpenScale);
    oscillator_.SetPhase(std::numbers::pi_v<float> / 2);
    // Update(0) refreshes the oscillator's value for the new phase without advancing its time.
    oscillator_.Update(0);
    Portal()->SetEaseRate(kOpenEaseRate);
    // Hide runs HideSeconds (8 s) of level time after the hero arrives.
    Schedule(Pelmora2D::Action::Bind<&EndLastLevelBodyClip::Hide>(this), HideSeconds);
}

void EndLastLevelBodyClip::Hide() {
    pulsing_ = false;
    Portal()->SetTargetScale(0);
}

void EndLastLevelBodyClip::Restart() {
    EndLevelBodyClip::Restart();
    // A restart brings the portal back to full size at the slower ease rate.
    Portal()->SetTargetScale(1);
    Portal()->SetEaseRate(kRestartEaseRate);
}

}  // namespace Velvane::Gameplay
