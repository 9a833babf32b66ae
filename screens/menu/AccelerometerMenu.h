#pragma once

#include "engine/input/ITouchListener.h"
#include "screens/menu/AccelerometerNode.h"

namespace Velvane::Screens {

// A tilt node that sits among the touch listeners at priority 1 (after the screen's buttons) and
// refuses every touch, so that it holds no finger away from the listeners after it.
class AccelerometerMenu : public AccelerometerNode, public Pelmora2D::Input::ITouchListener {
public:
    static constexpr int TouchPriority = 1;

    bool TouchBegin(Pelmora2D::Input::Touch& touch) override;
    bool TouchMove(Pelmora2D::Input::Touch& touch) override;
    void TouchEnd(Pelmora2D::Input::Touch& touch) override;

protected:
    // Registers with the running game's touch controller.
    void Initialize() override;
    void DisposeCore(bool disposing) override;

private:
    bool registered_ = false;
};

}  // namespace Velvane::Screens
