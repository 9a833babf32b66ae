#pragma once

#include <memory>

#include "content/effects/particles/GravityParticleSystem.h"

namespace Velvane::Content::Effects {

// The ambient fall of the default look: flakes of the frames of "common/McFallParticle" drifting
// down across the design screen from above it, each starting again at the top when it leaves. Bigger
// flakes fall faster, as if nearer.
class BlackFall : public GravityParticleSystem {
public:
    BlackFall();

    // Sets the fall's parameters; the other falls change some of them after this one.
    virtual void InitParams();
    void InitParticle(Particle& particle) override;

    // How much faster a flake falls per unit of scale above the smallest.
    float DepthFactor = 4;

protected:
    // The falls over a single sprite.
    explicit BlackFall(std::shared_ptr<Pelmora2D::Visual::SpriteData> data);

    void Initialize() override;
};

}  // namespace Velvane::Content::Effects
