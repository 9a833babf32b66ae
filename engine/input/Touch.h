#pragma once

#include <chrono>

#include "engine/util/Pool.h"
#include "engine/util/Vector.h"

namespace Pelmora2D::Input {

// One pointer tracked by the touch controller from the first frame that reports its id to the first
// that does not. Touches come from a process-wide pool: a listener may keep a pointer to one after
// its end, but the object is then reused for a later touch, so compare pointers only while the
// touch lasts. Positions are canvas coordinates.
class Touch {
public:
    using Clock = std::chrono::system_clock;

    // The kind of the cursor point it came from (CursorPoint::Finger, LeftButton, ...).
    int Kind = 0;
    // Matches the touch to the next frame's cursor points.
    int Id = 0;
    // Set by a listener to stop the rest of the current dispatch; cleared every frame.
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
