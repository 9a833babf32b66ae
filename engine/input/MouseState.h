#pragma once

#include "engine/util/Vector.h"

namespace Pelmora2D::Input {

// The mouse as the input source reports it.
struct MouseState {
    // Canvas coordinates.
    Vector2 Position;
    bool Left = false;
    bool Middle = false;
    bool Right = false;
    // Accumulated wheel, 120 per notch; only its changes mean something.
    int Wheel = 0;

    friend bool operator==(const MouseState&, const MouseState&) noexcept = default;
};

}  // namespace Pelmora2D::Input
