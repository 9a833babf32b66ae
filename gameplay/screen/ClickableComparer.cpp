/*
 * Ranks clickables for one touch point, higher priority first and then smaller touch distance, and
 * sorts candidate lists with a stable insertion sort built on that ranking.
 */
#include "gameplay/screen/ClickableComparer.h"

#include <cmath>

#include "gameplay/IClickable.h"

namespace Velvane::Gameplay {

int ClickableComparer::Compare(IClickable& a, IClickable& b) const {
    const int priorityA = a.Priority(point_);
    const int priorityB = b.Priority(point_);
    if (priorityB > priorityA) {
        return 1;
    }
    if (priorityB < priorityA) {
        return -1;
    }
    const float da = a.TouchDistance(point_);
    const float db = b.TouchDistance(point_);
    // Example: distances 0.5 and 0.50005 differ by 5e-5, under the tolerance, so neither goes
    // first.
    if (std::abs(da - db) < DistanceTolerance) {
        return 0;
    }
    return db > da ? -1 : 1;
}

void ClickableComparer::Sort(std::vector<IClickable*>& clickables) const {
    for (std::size_t i = 1; i < clickables.size(); ++i) {
        IClickable* moving = clickables[i];
        std::size_t at = i;
        while (at > 0 && Compare(*moving, *clickables[at - 1]) < 0) {
            clickables[at] = clickables[at - 1];
            --at;
        }
        clickables[at] = moving;
    }
}

}  // namespace Velvane::Gameplay
