#pragma once

namespace Pelmora2D::Input {

class Touch;

// A receiver of touches, registered with the touch controller at a priority.
class ITouchListener {
public:
    virtual ~ITouchListener() = default;

    // A new touch; true captures it for its moves and end. Setting touch.Handled keeps every later
    // listener from being asked.
    virtual bool TouchBegin(Touch& touch) = 0;
    // The captured touch moved; false releases it (no further moves, no end).
    virtual bool TouchMove(Touch& touch) = 0;
    // The captured touch ended.
    virtual void TouchEnd(Touch& touch) = 0;
};

}  // namespace Pelmora2D::Input
