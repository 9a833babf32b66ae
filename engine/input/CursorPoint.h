#pragma once

#include "engine/util/Vector.h"

namespace Pelmora2D::Input {

// One pointer of this frame, finger or held mouse button, before it is matched to a touch.
struct CursorPoint {
    static constexpr int Finger = 0;
    static constexpr int LeftButton = 1;
    static constexpr int RightButton = 2;
    static constexpr int MiddleButton = 3;

    // The pseudo-touch ids of the held mouse buttons.
    static constexpr int LeftButtonId = -1;
    static constexpr int RightButtonId = -2;
    static constexpr int MiddleButtonId = -3;

    // Canvas coordinates.
    Vector2 Position;
    int Id = 0;
    // Finger, LeftButton, RightButton or MiddleButton.
    int Kind = Finger;

    friend bool operator==(const CursorPoint&, const CursorPoint&) noexcept = default;
};

}  // namespace Pelmora2D::Input
