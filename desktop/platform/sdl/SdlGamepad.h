#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "desktop/platform/sdl/SdlEvents.h"

namespace Velvane::Desktop::Platform::Sdl {

// An open gamepad; its buttons reach the event queue while it is open.
struct Gamepad;

// The joystick ids of the connected gamepads (empty when there are none or on failure).
std::vector<JoystickID> GetGamepads();
// Null on failure.
Gamepad* OpenGamepad(JoystickID id);
void CloseGamepad(Gamepad* gamepad);
JoystickID GetGamepadID(Gamepad* gamepad);

// A gamepad that exists only in the program, for tests and tools: standard buttons and axes. Its
// joystick id, 0 on failure.
JoystickID AttachVirtualGamepad(const std::string& name);
bool DetachVirtualJoystick(JoystickID id);
// Presses or releases a button of an open virtual gamepad; the events follow at the next poll.
bool SetGamepadVirtualButton(Gamepad* gamepad, int button, bool down);

}  // namespace Velvane::Desktop::Platform::Sdl
