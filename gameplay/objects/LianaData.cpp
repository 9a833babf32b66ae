/*
 * Gathers each vine body's current position, in order, into one buffer that every call reuses.
 */
#include "gameplay/objects/LianaData.h"

namespace Velvane::Gameplay {

std::span<const Pelmora2D::Vector2> LianaData::Points() {
    points_.clear();
    for (const BodyHandle& body : Bodies) {
        points_.push_back(body.Position());
    }
    return points_;
}

}  // namespace Velvane::Gameplay
