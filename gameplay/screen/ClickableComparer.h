#pragma once

#include <vector>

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
    // Sorts the clickables in place by Compare: one moves only past those it goes strictly before,
    // so those it cannot tell apart keep their order. An insertion sort over the few candidates
    // under a finger, defined for whatever the clickables answer (distances within the tolerance
    // do not make a strict weak ordering, which the standard sorts need).
    void Sort(std::vector<IClickable*>& clickables) const;

private:
    Pelmora2D::Vector2 point_;
};

}  // namespace Velvane::Gameplay
