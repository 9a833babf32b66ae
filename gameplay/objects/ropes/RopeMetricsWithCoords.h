#pragma once

#include "engine/util/Vector.h"
#include "gameplay/physics/RopeMetrics.h"

namespace Velvane::Gameplay {

// How a rope is cut, and where its parts lie: part i spans from Start + i x Step to
// Start + (i + 1) x Step (metres).
struct RopeMetricsWithCoords : RopeMetrics {
    Pelmora2D::Vector2 Start;
    Pelmora2D::Vector2 Step;

    Pelmora2D::Vector2 SegmentStart(int index) const noexcept {
        return Start + Step * static_cast<float>(index);
    }
    Pelmora2D::Vector2 SegmentEnd(int index) const noexcept {
        return Start + Step * static_cast<float>(index + 1);
    }
};

}  // namespace Velvane::Gameplay
