#pragma once

#include "content/effects/particles/BlackFall.h"

namespace Velvane::Content::Effects {

// The fall of chapter index 4, of "chapter5/Mc5ChapterParticle": the smaller a particle, the more
// opaque.
class LastParticles : public BlackFall {
public:
    LastParticles();

    void InitParams() override;
    void InitParticle(Particle& particle) override;
};

}  // namespace Velvane::Content::Effects
