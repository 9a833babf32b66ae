#pragma once

namespace Pelmora2D::Input {

// The engine's key values; the desktop key table maps the host's key codes onto them.
enum class Key : int {
    None = 0,
    Back = 8,
    Enter = 13,
    CapsLock = 20,
    Escape = 27,
    Left = 37,
    Up = 38,
    Right = 39,
    Down = 40,
    Delete = 46,
    A = 65,
    D = 68,
    S = 83,
    W = 87,
    F5 = 116,
    LeftShift = 160,
    RightShift = 161,
};

}  // namespace Pelmora2D::Input
