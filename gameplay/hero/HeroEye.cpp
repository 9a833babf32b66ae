/*
 * Specialises the random-animation eye for the hero. It picks the dark-eye art and "Black" name
 * variants, and plays one random sound when an animation listed in the sound table starts. It also
 * eases the eye white's colour toward GlowColor while a glow timer runs. Update advances the glow
 * state, RefreshLayout clears glowIdle_ so the next Update writes the colour again, and Initialize
 * resets the follow-velocity flag and the glow before use.
 */
#include "gameplay/hero/HeroEye.h"

#include <cmath>

#include "content/catalog/ClipCatalog.h"
#include "content/effects/IPlayScreen.h"
#include "engine/sound/SoundManager.h"
#include "engine/util/Maths.h"
#include "engine/visual/Sprite.h"

namespace Velvane::Gameplay {

using Content::Effects::EyeAnimation;
using Content::Effects::IPlayScreen;
using Pelmora2D::Graphics::Color;

namespace {

// The sound names that SoundTable pairs with each animation; one is picked at random.
const std::string kLaughs[] = {"laugh0", "laugh1", "laughl3"};
const std::string kSuspicious[] = {"suspicious0", "suspicious1", "suspicious3"};
const std::string kAngry[] = {"angry2"};
const std::string kBlinkOnce[] = {"clip0"};
const std::string kBlink[] = {"clip1"};

// Applied only to the non-dark eye, in Initialize.
constexpr float kEyeScale = 1.07f;
constexpr float kGlowStep = 0.1f;

}  // namespace

HeroEye::HeroEye(IPlayScreen* game) : RandomAnimationEye(game) {}

void HeroEye::Initialize() {
    RandomAnimationEye::Initialize();
    followVelocity_ = true;
    glowTime_ = 0;
    glow_ = 0;
    if (!BlackEye()) {
        SetScale(kEyeScale);
    }
}

std::span<const HeroEye::AnimationSounds> HeroEye::SoundTable() {
    // The function-local static is built once, and its spans point at the file-scope arrays, which
    // live for the whole program.
    static const AnimationSounds table[] = {
        {"McEyeSmile", kLaughs},           {"McEyeWink", kSuspicious}, {"McEyeAngry", kAngry},
        {"McEyeBlinkOneTime", kBlinkOnce}, {"McEyeBlink", kBlink},
    };
    return table;
}

float HeroEye::SoundVolume(std::string_view animation) {
    // The prefix covers both McEyeBlink and McEyeBlinkOneTime.
    return animation.starts_with("McEyeBlink") ? 0.3f : 0.75f;
}

std::string HeroEye::ProcessName(const std::string& name) const {
    // For example, "McEyeBallHit" on the dark eye becomes "McEyeBallHitBlack", then
    // "McEyeBallHitWhite" when IsWhite, or "McEyeBallHit_6" in the last chapter; other names only
    // gain the suffix.
    std::string result = BlackEye() ? name + "Black" : name;
    if (result == "McEyeBallHitBlack") {
        if (IsWhite()) {
            result = "McEyeBallHitWhite";
        } else if (Game()->ChapterIndex() == IPlayScreen::LastChapterIndex) {
            result = "McEyeBallHit_6";
        }
    }
    return result;
}

void HeroEye::CreateDefaultView() {
    if (!BlackEye()) {
        RandomAnimationEye::CreateDefaultView();
        return;
    }
    defaultEye_ = Node::Create<Pelmora2D::Visual::Sprite>(std::string("common2/McEyeBlack"));
    const char* eyeBall = "McEyeBallWhite";
    // The last chapter is checked before IsBlack, so it wins when both hold.
    if (Game()->ChapterIndex() == IPlayScreen::LastChapterIndex) {
        eyeBall = "McEyeBall_6";
    } else if (Game()->IsBlack()) {
        eyeBall = "McEyeBallBlack";
    }
    defaultEyeBall_ = Content::ClipCatalog::Create(eyeBall);
}

void HeroEye::RefreshLayout() {
    RandomAnimationEye::RefreshLayout();
    glowIdle_ = false;
}

void HeroEye::OnAnimation(const EyeAnimation& animation) {
    // EyeName is checked before EyeBallName, and the return after the first match plays at most
    // one sound per animation.
    for (const std::optional<std::string>* name : {&animation.EyeName, &animation.EyeBallName}) {
        if (!*name) {
            continue;
        }
        for (const AnimationSounds& entry : SoundTable()) {
            if (entry.Animation == **name) {
                Pelmora2D::Sound::SoundManager::PlayRandomSound(entry.Sounds, SoundVolume(entry.Animation));
                return;
            }
        }
    }
}

void HeroEye::Update(float dt) {
    RandomAnimationEye::Update(dt);
    // Runs after the base update, so the eye white uses this frame's eyeball position.
    EyeClip()->SetPosition(EyeBallClip()->Position() * 0.5f);
    if (glowTime_ > 0) {
        // The ease is counted in updates while glowTime_ counts down in seconds, so at 0.1 per
        // update a full ease takes ten updates whatever dt is.
        glow_ = Pelmora2D::Maths::StepTo(glow_, 1, kGlowStep);
        glowIdle_ = false;
        glowTime_ -= dt;
    } else if (!glowIdle_) {
        glow_ = Pelmora2D::Maths::StepTo(glow_, 0, kGlowStep);
        // Near zero the eye goes idle and is set to plain white once, so later updates skip the
        // colour writes.
        if (std::abs(glow_) < 1e-4f) {
            glowIdle_ = true;
            if (EyeClip()->Parent() != nullptr) {
                EyeClip()->SetColor(Color::White());
            }
        }
    }
    // The colour is written only while the eye clip has a parent.
    if (!glowIdle_ && EyeClip()->Parent() != nullptr) {
        EyeClip()->SetColor(Color::Lerp(Color::White(), GlowColor, glow_));
    }
}

void HeroEye::Smile() {
    PlayAnimation({"McEyeSmile", std::nullopt, false, true}, true);
}

}  // namespace Velvane::Gameplay
