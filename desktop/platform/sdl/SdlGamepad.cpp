/*
 * Exposes SDL 2's game-controller and virtual-joystick calls through SDL 3's id-based interface. A
 * Gamepad pointer is an SDL_GameController pointer cast back and forth. SDL 2 addresses unopened
 * devices by index, so functions taking a JoystickID first search the current device list with
 * DeviceIndexOf. Ids are converted with JoystickIdFromSdl2 and JoystickIdToSdl2.
 */
#include "desktop/platform/sdl/SdlGamepad.h"

#include "desktop/platform/sdl/SdlCore.h"
#include "desktop/platform/sdl/detail/SdlInternal.h"

namespace Velvane::Desktop::Platform::Sdl {

namespace {

SDL_GameController* ToSdl(Gamepad* gamepad) {
    return reinterpret_cast<SDL_GameController*>(gamepad);
}

// SDL 2 opens by device index, SDL 3 by joystick id (SDL 2's instance id + 1).
int DeviceIndexOf(JoystickID id) {
    // Linear scan over the current device list. Indices shift as devices come and go, so the
    // result is only good for the call that follows. Returns -1 when nothing matches.
    int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == detail::JoystickIdToSdl2(id)) {
            return i;
        }
    }
    return -1;
}

}  // namespace

std::vector<JoystickID> GetGamepads() {
    std::vector<JoystickID> ids;
    int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        if (SDL_IsGameController(i) == SDL_TRUE) {
            JoystickID id = detail::JoystickIdFromSdl2(SDL_JoystickGetDeviceInstanceID(i));
            // An id of 0 comes from an instance-id lookup that failed (-1 + 1) and is skipped.
            if (id != 0) {
                ids.push_back(id);
            }
        }
    }
    return ids;
}

Gamepad* OpenGamepad(JoystickID id) {
    int index = DeviceIndexOf(id);
    if (index < 0) {
        // The error text is set here; SetError's false result is unused, and null is returned.
        SetError("There is no joystick with id " + std::to_string(id));
        return nullptr;
    }
    return reinterpret_cast<Gamepad*>(SDL_GameControllerOpen(index));
}

void CloseGamepad(Gamepad* gamepad) {
    if (gamepad != nullptr) {
        SDL_GameControllerClose(ToSdl(gamepad));
    }
}

JoystickID GetGamepadID(Gamepad* gamepad) {
    if (gamepad == nullptr) {
        detail::InvalidParam("gamepad");
        // Reports the invalid parameter, then returns 0, which is never a valid SDL 3 id.
        return 0;
    }
    return detail::JoystickIdFromSdl2(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(ToSdl(gamepad))));
}

JoystickID AttachVirtualGamepad(const std::string& name) {
    // The description is zero-initialised, so every field not set below stays null or zero.
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // Axis and button counts equal SDL 2's controller maxima, so every standard input exists on
    // the virtual device.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = name.c_str();
    // SDL 2 returns the new device's index, or a negative value on failure.
    int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) {
        return 0;
    }
    // The index is turned into SDL 2's instance id, then shifted to SDL 3's id.
    return detail::JoystickIdFromSdl2(SDL_JoystickGetDeviceInstanceID(index));
}

bool DetachVirtualJoystick(JoystickID id) {
    int index = DeviceIndexOf(id);
    if (index < 0) {
        return SetError("There is no joystick with id " + std::to_string(id));
    }
    return SDL_JoystickDetachVirtual(index) == 0;
}

bool SetGamepadVirtualButton(Gamepad* gamepad, int button, bool down) {
    if (gamepad == nullptr) {
        return detail::InvalidParam("gamepad");
    }
    // The button number goes to SDL 2 unchanged as a joystick button index.
    return SDL_JoystickSetVirtualButton(SDL_GameControllerGetJoystick(ToSdl(gamepad)), button,
                                        down ? SDL_PRESSED : SDL_RELEASED) == 0;
}

}  // namespace Velvane::Desktop::Platform::Sdl
