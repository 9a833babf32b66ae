/*
 * Shows a trampoline's launch path as a particle system of DotCount dots. SetAngle and SetPower
 * shape the curve, and each Update puts the visible dots on it. SetShown fades the whole node in
 * or out and hides it at the end of a fade-out.
 */
#include "gameplay/objects/tentacles/Trajectory.h"

#include <cmath>
#include <string>

#include "content/effects/IPlayScreen.h"
#include "engine/core/Pelmora2DGame.h"
#include "engine/effects/TweeningExtensions.h"
#include "engine/effects/tweening/Tweener.h"

namespace Velvane::Gameplay {

using Pelmora2D::Vector2;
namespace Tweens = Pelmora2D::Effects::TweeningExtensions;

namespace {

// Pixels between dots per unit of power, and the drop of dot i (pixels per i squared).
constexpr float kDotSpacing = 30.0f;
constexpr float kDrop = 2.2f;

}  // namespace

Trajectory::Trajectory(const Content::Effects::IPlayScreen& game)
    : ParticleSystem(Pelmora2D::Pelmora2DGame::LoadSpriteData(std::string(
                         game.IsBlack() ? "chapter2/McTrampolinePathBlack" : "common/McTrampolinePath")),
                     DotCount) {}

void Trajectory::Initialize() {
    ParticleSystem::Initialize();
    SetOpacityFloat(0);
}

void Trajectory::SetShown(bool value) {
    if (value == shown_) {
        return;
    }
    shown_ = value;
    // Stops any running fade first, so the completion of an earlier fade-out cannot hide a path
    // that has just been shown.
    Tweener().Clean();
    if (value) {
        SetVisible(true);
        Tweens::FadeTo(*this, FadeSeconds, 1);
    } else {
        Tweens::FadeTo(*this, FadeSeconds, 0).OnComplete([this] { SetVisible(false); });
    }
}

Vector2 Trajectory::DotPosition(int index) const {
    const auto i = static_cast<float>(index);
    // At angle 0 and power 1, dot 3 stands at (90, -19.8): 3 × 30 across and 2.2 × 9 down.
    return {i * power_ * kDotSpacing * std::cos(angle_),
            i * power_ * kDotSpacing * std::sin(angle_) - kDrop * i * i};
}

void Trajectory::Update(float dt) {
    ParticleSystem::Update(dt);
    const auto& dots = VisibleParticles();
    // Bounded by both counts, so extra particles are left alone and missing ones are skipped.
    for (std::size_t i = 0; i < dots.size() && i < DotCount; ++i) {
        const Vector2 position = DotPosition(static_cast<int>(i));
        // A dot is moved only when its position differs.
        if (!(dots[i]->Position() == position)) {
            dots[i]->SetPosition(position);
        }
    }
}

}  // namespace Velvane::Gameplay
