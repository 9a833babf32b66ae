#pragma once

#include <memory>

#include "engine/util/Rectangle.h"
#include "engine/visual/MultiframeSprite.h"

namespace Velvane::Content::Effects {

class ParticleSystem;

// One particle sprite of a ParticleSystem, showing one frame of the system's art. Removing it from
// its parent removes it from its system altogether.
class Particle : public Pelmora2D::Visual::MultiframeSprite {
public:
    Particle(std::shared_ptr<Pelmora2D::Visual::SpriteData> data, std::weak_ptr<ParticleSystem> owner);
    Particle(std::shared_ptr<Pelmora2D::Visual::MovieClipData> data, std::weak_ptr<ParticleSystem> owner);

    // The system that made it; none once that system is gone.
    std::shared_ptr<ParticleSystem> Owner() const noexcept { return owner_.lock(); }
    // Opaque marker for the system's variants; smoke uses it to flag a puff whose fade-in is not done.
    const void* Tag() const noexcept { return tag_; }
    void SetTag(const void* value) noexcept { tag_ = value; }

    // Shows the texture's pixels rect; the quad and its texture coordinates follow in the next passes.
    void SetTile(const Pelmora2D::Rectangle& rect);

    // Leaves the system's lists as well (ParticleSystem::RemoveParticle).
    void RemoveFromParent() override;

private:
    std::weak_ptr<ParticleSystem> owner_;
    const void* tag_ = nullptr;
};

}  // namespace Velvane::Content::Effects
