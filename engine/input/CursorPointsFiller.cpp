/*
 * Builds each frame's pointer list from the input source's fingers and held mouse buttons, first
 * passing the mouse position through AdjustMouseSpeed, which keeps the last position in
 * previousMouse_ as the base for the next frame's move.
 */
#include "engine/input/CursorPointsFiller.h"

#include <cmath>

#include "engine/util/Numbers.h"

namespace Pelmora2D::Input {

void CursorPointsFiller::FillPoints(std::vector<CursorPoint>& points) {
    points.clear();
    IInputSource* input = context_.Input();
    if (input == nullptr) {
        return;
    }
    MouseState mouse = input->GetMouse();
    Vector2 mousePosition = AdjustMouseSpeed(mouse.Position);

    input->GetTouches(touches_);
    bool fingerAtMouse = false;
    for (const TouchPoint& touch : touches_) {
        points.push_back({touch.Position, touch.Id, CursorPoint::Finger});
        // Compared with the raw mouse position, not the speed-adjusted one.
        if (touch.Position == mouse.Position) {
            fingerAtMouse = true;
        }
    }
    if (mouse.Left && !fingerAtMouse) {
        points.push_back({mousePosition, CursorPoint::LeftButtonId, CursorPoint::LeftButton});
    }
    if (mouse.Right) {
        points.push_back({mousePosition, CursorPoint::RightButtonId, CursorPoint::RightButton});
    }
    if (mouse.Middle) {
        points.push_back({mousePosition, CursorPoint::MiddleButtonId, CursorPoint::MiddleButton});
    }
}

Vector2 CursorPointsFiller::AdjustMouseSpeed(Vector2 position) {
    float speed = context_.MouseSpeed();
    if (std::fabs(speed - 1) < SpeedTolerance) {
        return position;
    }
    // On the first call, or outside full screen, the position is only recorded. Example: speed 2,
    // previous (100, 100), position (103, 104): the move is 5 long, above 2, so it becomes (106,
    // 108) and the pointer is warped there.
    if (previousMouse_ && context_.IsFullScreen()) {
        Vector2 move = position - *previousMouse_;
        if (move.Length() > MinScaledMove) {
            position = *previousMouse_ + move * speed;
            if (IInputSource* input = context_.Input()) {
                input->SetMousePosition(Numbers::TruncateToInt(position.X),
                                        Numbers::TruncateToInt(position.Y));
            }
        }
    }
    previousMouse_ = position;
    return position;
}

}  // namespace Pelmora2D::Input
