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
    if (std::abs(da - db) < DistanceTolerance) {
        return 0;
    }
    return db > da ? -1 : 1;
}

}  // namespace Velvane::Gameplay
