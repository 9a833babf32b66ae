/*
 * Text form of a TouchPoint, which the stream operator writes unchanged.
 */
#include "engine/input/TouchPoint.h"

#include <ostream>

#include "engine/util/VectorUtil.h"

namespace Pelmora2D::Input {

std::string TouchPoint::ToString() const {
    return "TouchPoint { Id = " + std::to_string(Id) + ", Position = " + VectorUtil::ToText(Position) + " }";
}

std::ostream& operator<<(std::ostream& out, const TouchPoint& point) { return out << point.ToString(); }

}  // namespace Pelmora2D::Input
