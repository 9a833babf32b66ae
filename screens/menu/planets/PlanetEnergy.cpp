/*
 * Puts five particles of the given system at a centre and gives each a Satellite that moves it,
 * optionally with a random turn rate; Update advances every satellite.
 */
#include "screens/menu/planets/PlanetEnergy.h"

#include <numbers>

#include "content/effects/Satellite.h"
#include "content/effects/particles/Particle.h"
#include "content/effects/particles/ParticleSystem.h"
#include "engine/util/Maths.h"

namespace Velvane::Screens {

PlanetEnergy::PlanetEnergy(Content::Effects::ParticleSystem& particles, Pelmora2D::Vector2 centre,
                           std::optional<TurnRange> turnRate) {
    for (int i = 0; i < BallsCount; ++i) {
        std::shared_ptr<Content::Effects::Particle> ball = particles.AddParticle();
        ball->SetPosition(centre);
        // Headings 0, 72, 144, 216 and 288 degrees, turned into radians.
        const float heading = static_cast<float>(i) * 72 * std::numbers::pi_v<float> / 180;
        auto satellite = Content::Effects::Satellite::Create(nullptr, ball, nullptr, heading, centre);
        if (turnRate) {
            const auto r = static_cast<float>(Pelmora2D::Maths::Random().NextDouble());
            // r in [0, 1) maps to Mean - Variance up to Mean + Variance; without a range each
            // satellite keeps its own turn rate.
            satellite->SetTurnRate(turnRate->Mean + (2 * r - 1) * turnRate->Variance);
        }
        satellites_.push_back(std::move(satellite));
    }
}

PlanetEnergy::~PlanetEnergy() = default;

void PlanetEnergy::Update(float dt) {
    for (const auto& satellite : satellites_) {
        satellite->Update(dt);
    }
}

}  // namespace Velvane::Screens
