/*
 * Implements the scripted input source: each poll method bumps its own read counter before handing
 * back the state the test set, and the setters keep that state to one entry per touch id and per
 * key, so the engine sees what a single device would report.
 */
#include "tests/support/FakeInputSource.h"

#include <algorithm>

namespace Velvane::Testing {

using Pelmora2D::Input::Key;
using Pelmora2D::Input::MouseState;
using Pelmora2D::Input::TouchPoint;

bool FakeInputSource::IsBackPressed() const {
    ++BackReads;
    return BackPressed;
}

MouseState FakeInputSource::GetMouse() const {
    ++MouseReads;
    return Mouse;
}

// The caller's vector is replaced, not appended to, so a reused buffer never carries touches from
// an earlier poll.
void FakeInputSource::GetTouches(std::vector<TouchPoint>& into) const {
    ++TouchReads;
    into.assign(Touches.begin(), Touches.end());
}

void FakeInputSource::GetPressedKeys(std::vector<Key>& into) const {
    ++KeyReads;
    into.clear();
    for (Key key : Keys) {
        // Duplicates are filtered on read as well as in PressKey, because a test may push into
        // Keys directly; e.g. Keys {A, B, A} reads as {A, B}, first-seen order kept.
        if (std::find(into.begin(), into.end(), key) == into.end()) {
            into.push_back(key);
        }
    }
}

void FakeInputSource::SetMousePosition(int x, int y) {
    // Every warp is recorded even when WarpMovesMouse is false, so a test can check the request
    // without the pointer following it.
    Warps.push_back({x, y});
    if (WarpMovesMouse) {
        Mouse.Position = {static_cast<float>(x), static_cast<float>(y)};
    }
}

void FakeInputSource::SetTouch(int id, float x, float y) {
    for (TouchPoint& touch : Touches) {
        if (touch.Id == id) {
            touch.Position = {x, y};
            return;
        }
    }
    // An unknown id appends a new finger at the end; a known id is moved in place and keeps its
    // place in the list.
    Touches.push_back({id, {x, y}});
}

void FakeInputSource::RemoveTouch(int id) {
    std::erase_if(Touches, [id](const TouchPoint& touch) { return touch.Id == id; });
}

void FakeInputSource::PressKey(Key key) {
    if (std::find(Keys.begin(), Keys.end(), key) == Keys.end()) {
        Keys.push_back(key);
    }
}

void FakeInputSource::ReleaseKey(Key key) { std::erase(Keys, key); }

void FakeInputSource::ReleaseAll() {
    Keys.clear();
    Touches.clear();
    BackPressed = false;
    // Only the buttons are released: Mouse.Position, Warps and the read counters are left as they
    // were.
    Mouse.Left = Mouse.Middle = Mouse.Right = false;
}

}  // namespace Velvane::Testing
