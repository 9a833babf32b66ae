#pragma once

#include <chrono>

#include "engine/util/Pool.h"
#include "engine/util/Vector.h"

namespace Pelmora2D::Input {

// One pointer, alive in the touch controller for as long as consecutive frames report its id.
// Touches come from a process-wide pool: a listener may keep a pointer to one after its end, but
// the object is then reused for a later touch, so compare pointers only while the touch lasts.
// Positions are canvas coordinates.
class Touch {
public:
    using Clock = std::chrono::system_clock;

    // The kind of the cursor point it came from (CursorPoint::Finger, LeftButton, ...).
    int Kind = 0;
    // Matches the touch to the next frame's cursor points.
    int Id = 0;
    // A listener sets it to keep later listeners from seeing this begin, move or end; it is
    // reset at the start of every frame.
    bool Handled = false;
    Vector2 Position;
    Vector2 PreviousPosition;
    Vector2 StartPosition;
    // The largest distance from StartPosition reached so far, per axis.
    Vector2 MaxDistance;
    // UTC time of the first frame.
    Clock::time_point BeginTime;

    // The shared pool of touches; never destroyed, so touches outlive every holder.
    static Data::Pool<Touch>& Pool();
};

}  // namespace Pelmora2D::Input
