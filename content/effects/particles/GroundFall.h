#pragma once

#include <string>

#include "content/effects/particles/GravityParticleSystem.h"

namespace Velvane::Content::Effects {

class IPlayScreen;

// Crumbs falling from broken ground: they drop straight down and shrink away (a crumb of scale 1
// lasts 2 s). The art follows the level's look.
class GroundFall : public GravityParticleSystem {
public:
    explicit GroundFall(const IPlayScreen& game);

    // The crumb art of a level's look.
    static std::string ArtName(const IPlayScreen& game);

protected:
    void UpdateParticleTime(Particle& particle, float dt) override;
};

}  // namespace Velvane::Content::Effects
