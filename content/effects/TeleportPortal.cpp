/*
 * Mirrors a linked Portal's swirl: after its own particle update, each of the first SatelliteCount
 * visible particles takes the position and horizontal scale of the linked portal's particle at the
 * same index. The constructor refuses a null linked portal.
 */
#include "content/effects/TeleportPortal.h"

#include "content/effects/Portal.h"
#include "engine/util/Exceptions.h"

namespace Velvane::Content::Effects {

TeleportPortal::TeleportPortal(std::shared_ptr<Portal> linkedPortal,
                               std::shared_ptr<Pelmora2D::Visual::SpriteData> data)
    : ParticleSystem(std::move(data)), linkedPortal_(std::move(linkedPortal)) {
    if (!linkedPortal_) {
        throw Pelmora2D::ArgumentNullException("linkedPortal");
    }
}

void TeleportPortal::Update(float dt) {
    ParticleSystem::Update(dt);
    constexpr auto count = static_cast<std::size_t>(Portal::SatelliteCount);
    const auto& own = VisibleParticles();
    const auto& linked = linkedPortal_->VisibleParticles();
    // Both lists are checked before any copying, so a short list never leaves the particles half
    // updated.
    if (own.size() < count || linked.size() < count) {
        throw Pelmora2D::ArgumentOutOfRangeException(
            "index",
            "Index was out of range. Must be non-negative and less than the size of the collection.");
    }
    for (std::size_t i = 0; i < count; ++i) {
        own[i]->SetPosition(linked[i]->Position());
        own[i]->SetScale(linked[i]->ScaleX());
    }
}

}  // namespace Velvane::Content::Effects
