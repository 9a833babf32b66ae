/*
 * Places a particle system's visible particles evenly on a circle, each one turned outward, and
 * moves them again only when the radius really changes.
 */
#include "gameplay/objects/FurCircle.h"

#include <cmath>

#include "content/effects/Degrees.h"

namespace Velvane::Gameplay {

using Content::Effects::Pi;

FurCircle::FurCircle(std::shared_ptr<Pelmora2D::Visual::SpriteData> data, int count, float angleStep)
    : ParticleSystem(std::move(data), count), angleStep_(angleStep) {}

FurCircle::FurCircle(std::shared_ptr<Pelmora2D::Visual::MovieClipData> data, int count, float angleStep)
    : ParticleSystem(std::move(data), count), angleStep_(angleStep) {}

void FurCircle::SetRadius(float pixels) {
    // radius_ starts at 0, so setting 0 on a new ring returns here and the strands stay at the
    // origin.
    if (std::fabs(pixels - radius_) < 0.0001f) {
        return;
    }
    radius_ = pixels;
    const auto& strands = VisibleParticles();
    for (std::size_t i = 0; i < strands.size(); ++i) {
        const float angle = static_cast<float>(i) * angleStep_;
        // Each strand is turned a quarter turn less than its own angle, so strand 0, at angle 0,
        // gets -π/2.
        strands[i]->SetRotation(angle - Pi / 2);
        // For example, a radius of 60 and an angle of π/2 place a strand at (0, 60).
        strands[i]->SetPosition(Pelmora2D::Vector2(std::cos(angle), std::sin(angle)) * radius_);
    }
}

}  // namespace Velvane::Gameplay
