#pragma once

#include <vector>

#include "engine/input/IInputContext.h"
#include "engine/input/IInputSource.h"
#include "engine/util/Point.h"

namespace Velvane::Testing {

// A scripted input source: the test sets what is held and where, the engine polls it. Reads are
// counted so a test can see who polled what.
class FakeInputSource : public Pelmora2D::Input::IInputSource {
public:
    bool BackPressed = false;
    Pelmora2D::Input::MouseState Mouse;
    std::vector<Pelmora2D::Input::TouchPoint> Touches;
    std::vector<Pelmora2D::Input::Key> Keys;
    // Every SetMousePosition, in order.
    std::vector<Pelmora2D::Point> Warps;
    // A warp also moves Mouse.Position, as the system pointer would.
    bool WarpMovesMouse = true;

    mutable int BackReads = 0;
    mutable int MouseReads = 0;
    mutable int TouchReads = 0;
    mutable int KeyReads = 0;

    bool IsBackPressed() const override;
    Pelmora2D::Input::MouseState GetMouse() const override;
    void GetTouches(std::vector<Pelmora2D::Input::TouchPoint>& into) const override;
    void GetPressedKeys(std::vector<Pelmora2D::Input::Key>& into) const override;
    void SetMousePosition(int x, int y) override;

    // A finger goes down or moves (by id), or goes up.
    void SetTouch(int id, float x, float y);
    void RemoveTouch(int id);
    void PressKey(Pelmora2D::Input::Key key);
    void ReleaseKey(Pelmora2D::Input::Key key);
    // Every key, button and finger up, as the host does when its window loses activity.
    void ReleaseAll();
};

// The game as the input controllers see it, with every value set by the test.
class FakeInputContext : public Pelmora2D::Input::IInputContext {
public:
    explicit FakeInputContext(Pelmora2D::Input::IInputSource* source = nullptr) : Source(source) {}

    Pelmora2D::Input::IInputSource* Source;
    bool Active = true;
    bool FullScreen = false;
    float Speed = 1;
    bool Processing = true;

    Pelmora2D::Input::IInputSource* Input() const override { return Source; }
    bool IsActive() const override { return Active; }
    bool IsFullScreen() const override { return FullScreen; }
    float MouseSpeed() const override { return Speed; }
    bool MouseProcessing() const override { return Processing; }
};

}  // namespace Velvane::Testing
