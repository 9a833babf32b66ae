/*
 * Builds a particle sprite tied weakly to its system, so the particle does not keep the system
 * alive. Removal goes through the system's lists for as long as that system exists.
 */
#include "content/effects/particles/Particle.h"

#include "content/effects/particles/ParticleSystem.h"

namespace Velvane::Content::Effects {

Particle::Particle(std::shared_ptr<Pelmora2D::Visual::SpriteData> data, std::weak_ptr<ParticleSystem> owner)
    : MultiframeSprite(std::move(data)), owner_(std::move(owner)) {}

Particle::Particle(std::shared_ptr<Pelmora2D::Visual::MovieClipData> data,
                   std::weak_ptr<ParticleSystem> owner)
    : MultiframeSprite(std::move(data)), owner_(std::move(owner)) {}

void Particle::SetTile(const Pelmora2D::Rectangle& rect) {
    // Setting the rect alone leaves the quad, the texture coordinates and the bounds stale; the
    // three dirty marks make the next passes recompute them.
    SetTileRect(rect);
    MarkQuadTransformDirty();
    MarkTextureRectDirty();
    MarkBoundsDirty();
}

void Particle::RemoveFromParent() {
    if (std::shared_ptr<ParticleSystem> owner = owner_.lock()) {
        // The system's lists may hold the last reference.
        Pelmora2D::Visual::NodePtr keep = Ptr();
        owner->RemoveParticle(*this);
        return;
    }
    // With the system gone there are no lists to leave, so only the ordinary node removal runs.
    MultiframeSprite::RemoveFromParent();
}

}  // namespace Velvane::Content::Effects
