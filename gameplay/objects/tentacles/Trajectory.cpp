#include "gameplay/objects/tentacles/Trajectory.h"

#include <cmath>
#include <string>

#include "content/effects/IPlayScreen.h"
#include "content/effects/particles/Particle.h"
#include "engine/core/Pelmora2DGame.h"
#include "engine/effects/TweeningExtensions.h"
#include "engine/effects/tweening/Tweener.h"
#include "engine/util/Maths.h"

namespace Velvane::Gameplay {

namespace Tweens = Pelmora2D::Effects::TweeningExtensions;

namespace {

// Pixels between dots at power 1, and the fall of the arc per dot squared.
constexpr float kDotSpacing = 30;
constexpr float kDotDrop = 2.2f;

}  // namespace

Trajectory::Trajectory(const Content::Effects::IPlayScreen& game)
    : ParticleSystem(Pelmora2D::Pelmora2DGame::LoadSpriteData(game.IsBlack() ? "chapter2/McTrampolinePathBlack"
                                                                              : "common/McTrampolinePath")) {}

void Trajectory::Initialize() {
    ParticleSystem::Initialize();
    const int frames = std::max(1, TotalFrames());
    for (int i = 0; i < DotCount; ++i) {
        AddParticleWithFrame(Pelmora2D::Maths::Random().Next(frames));
    }
    SetOpacityFloat(0);
    SetVisible(false);
}

void Trajectory::SetShown(bool value) {
    if (value == shown_) {
        return;
    }
    shown_ = value;
    Tweener().Clean();
    if (value) {
        SetVisible(true);
        Tweens::FadeTo(*this, FadeSeconds, 1);
    } else {
        Tweens::FadeTo(*this, FadeSeconds, 0).OnComplete([this] { SetVisible(false); });
    }
}

void Trajectory::Update(float dt) {
    ParticleSystem::Update(dt);
    const auto& dots = VisibleParticles();
    for (std::size_t i = 0; i < dots.size(); ++i) {
        const auto n = static_cast<float>(i);
        const Pelmora2D::Vector2 position{n * Power * kDotSpacing * std::cos(Angle),
                                          n * Power * kDotSpacing * std::sin(Angle) - kDotDrop * n * n};
        if (dots[i]->Position() != position) {
            dots[i]->SetPosition(position);
        }
    }
}

}  // namespace Velvane::Gameplay
