#pragma once

#include <memory>

#include "content/effects/particles/ParticleSystem.h"

namespace Velvane::Gameplay {

// A ring of fur strands: a particle system whose particles stand on a circle around the system's
// origin, strand i at i x AngleStep radians from +x, each turned to point outward. Radius is in
// pixels of the owner's view.
class FurCircle : public Content::Effects::ParticleSystem {
public:
    // count strands of the picture, or of random frames of the clip, all at the origin until the
    // radius is set.
    FurCircle(std::shared_ptr<Pelmora2D::Visual::SpriteData> data, int count, float angleStep);
    FurCircle(std::shared_ptr<Pelmora2D::Visual::MovieClipData> data, int count, float angleStep);

    float Radius() const noexcept { return radius_; }
    // Places every strand on the circle; a radius within 0.0001 of the current one changes nothing.
    void SetRadius(float pixels);
    float AngleStep() const noexcept { return angleStep_; }

private:
    float radius_ = 0;
    float angleStep_;
};

}  // namespace Velvane::Gameplay
