/*
 * Places 128 particles of a fly system near a ring about the planet and drives each with its own
 * ButterFly; the system itself is shifted by (6, -6).
 */
#include "screens/menu/planets/PlanetSurround.h"

#include <cmath>
#include <numbers>

#include "content/effects/ButterFly.h"
#include "content/effects/particles/Particle.h"
#include "content/effects/particles/ParticleSystem.h"
#include "engine/util/Maths.h"

namespace Velvane::Screens {

namespace {

float Uniform() {
    return static_cast<float>(Pelmora2D::Maths::Random().NextDouble());
}

}  // namespace

PlanetSurround::PlanetSurround(Content::Effects::ParticleSystem& flies) {
    constexpr float pi = std::numbers::pi_v<float>;
    // The shift adds to the current position, so two surrounds built on one system move it twice.
    flies.SetPosition(flies.Position() + Pelmora2D::Vector2{6, -6});
    for (int i = 0; i < FliesCount; ++i) {
        // The angle spans [-2π, 2π), two full turns, and x and y each draw their own radius in
        // 110..120, so points lie near a circle but not exactly on it.
        const float angle = Uniform() * 4 * pi - 2 * pi;
        const float x = std::cos(angle) * (RadiusMean + (2 * Uniform() - 1) * RadiusVariance);
        const float y = std::sin(angle) * (RadiusMean + (2 * Uniform() - 1) * RadiusVariance);
        std::shared_ptr<Content::Effects::Particle> particle = flies.AddParticle();
        particle->SetPosition({x, y});
        auto fly = std::make_shared<Content::Effects::ButterFly>(particle, 1.0f);
        fly->SetSpeed(SpeedMean + (2 * Uniform() - 1) * SpeedVariance);
        fly->SetFlutterSpeed(Uniform() * 0.02f + 0.01f);
        flies_.push_back(std::move(fly));
    }
}

PlanetSurround::~PlanetSurround() = default;

void PlanetSurround::Update(float dt) {
    for (const auto& fly : flies_) {
        fly->Update(dt);
    }
}

}  // namespace Velvane::Screens
