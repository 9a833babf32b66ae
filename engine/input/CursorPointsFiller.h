#pragma once

#include <optional>
#include <vector>

#include "engine/input/CursorPoint.h"
#include "engine/input/IInputContext.h"
#include "engine/input/TouchPoint.h"

namespace Pelmora2D::Input {

// Turns the input source's fingers and held mouse buttons into this frame's cursor points, and
// applies the pointer speed factor in full screen.
class CursorPointsFiller {
public:
    // A speed factor this close to 1 counts as 1.
    static constexpr float SpeedTolerance = 0.05f;
    // Pointer moves up to this length (canvas units) pass unscaled, so slow aiming stays precise.
    static constexpr float MinScaledMove = 2;

    explicit CursorPointsFiller(const IInputContext& context) : context_(context) {}

    // Clears points and fills it: the fingers in the source's order (kind Finger), then the left,
    // right and middle buttons while held (ids -1, -2, -3) at the mouse position. The left button
    // is left out while a finger lies exactly at the mouse position, where a touch screen puts its
    // emulated mouse. Without an input source the list stays empty.
    void FillPoints(std::vector<CursorPoint>& points);

    // In full screen with a speed factor other than 1, a pointer move longer than MinScaledMove is
    // scaled by the factor and the system pointer is moved to the scaled position (truncated to
    // whole units); the returned position keeps its fractions.
    Vector2 AdjustMouseSpeed(Vector2 position);

private:
    const IInputContext& context_;
    std::vector<TouchPoint> touches_;
    std::optional<Vector2> previousMouse_;
};

}  // namespace Pelmora2D::Input
