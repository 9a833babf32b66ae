#pragma once

#include <memory>

#include "content/effects/particles/ParticleSystem.h"

namespace Velvane::Content::Effects {

class Portal;

// A second drawing of a portal's swirl in other art (a dark copy on a lower layer): every update its
// particles take the positions and scales of the linked portal's particles, pair by pair. The owner
// adds the five particles (random frames, at the origin).
class TeleportPortal : public ParticleSystem {
public:
    TeleportPortal(std::shared_ptr<Portal> linkedPortal, std::shared_ptr<Pelmora2D::Visual::SpriteData> data);

    const std::shared_ptr<Portal>& LinkedPortal() const noexcept { return linkedPortal_; }

    // Copies the first five visible particles of the linked portal onto its own first five; both
    // must have five visible particles (an ArgumentOutOfRangeException otherwise).
    void Update(float dt) override;

private:
    std::shared_ptr<Portal> linkedPortal_;
};

}  // namespace Velvane::Content::Effects
