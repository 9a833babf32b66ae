#pragma once

#include "engine/util/Vector.h"

namespace Velvane::Gameplay {

class IClickable;

// Orders the clickables under a touch: higher priority first, then nearer first. Distances within
// 1e-4 of each other count as equal.
class ClickableComparer {
public:
    static constexpr float DistanceTolerance = 1e-4f;

    explicit ClickableComparer(Pelmora2D::Vector2 point) : point_(point) {}

    // -1 when a goes before b, 1 when after, 0 when neither.
    int Compare(IClickable& a, IClickable& b) const;
    // A strict ordering for a stable sort: a goes before b.
    bool operator()(IClickable* a, IClickable* b) const { return Compare(*a, *b) < 0; }

private:
    Pelmora2D::Vector2 point_;
};

}  // namespace Velvane::Gameplay
