#pragma once

#include <iosfwd>
#include <string>

#include "engine/util/Vector.h"

namespace Pelmora2D::Input {

// One finger as the input source reports it: an id that stays the same while the finger is down,
// and its position in canvas coordinates.
struct TouchPoint {
    int Id = 0;
    Vector2 Position;

    // "TouchPoint { Id = 3, Position = <10, 20.5> }"
    std::string ToString() const;

    friend bool operator==(const TouchPoint&, const TouchPoint&) noexcept = default;
};

std::ostream& operator<<(std::ostream& out, const TouchPoint& point);

}  // namespace Pelmora2D::Input
