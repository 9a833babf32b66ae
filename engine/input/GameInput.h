#pragma once

#include <memory>

#include "engine/input/GameInputContext.h"
#include "engine/input/KeyboardController.h"
#include "engine/input/KeysController.h"
#include "engine/input/MouseController.h"
#include "engine/input/SpriteClicksListener.h"
#include "engine/input/TouchController.h"
#include "engine/visual/InputRegistries.h"

namespace Pelmora2D::Input {

// The engine game's input controllers, made together: the keys controller, the touch controller,
// the keyboard controller, the mouse controller and the clickable-sprites listener (the first
// listener of priority 0). By default they read the running game (GameInputContext); a test may
// pass a context of its own, which must outlive the object.
//
// The game calls, within its update: Keys().Update(dt) right after clamping dt; Touches().Update(dt)
// only while the host window is active; Mouse().Update() after the scheduler. Registries() is what
// the game hands to its anchored nodes and clickable layers.
class GameInput {
public:
    GameInput();
    explicit GameInput(const IInputContext& context);
    GameInput(const GameInput&) = delete;
    GameInput& operator=(const GameInput&) = delete;

    KeysController& Keys() noexcept { return keys_; }
    TouchController& Touches() noexcept { return touches_; }
    KeyboardController& Keyboard() noexcept { return keyboard_; }
    MouseController& Mouse() noexcept { return mouse_; }
    SpriteClicksListener& SpriteClicks() noexcept { return spriteClicks_; }
    // The game's mouse-processing flag (only with the default context; true otherwise).
    GameInputContext& Context() noexcept { return gameContext_; }

    // The clickable-sprites listener, the mouse controller and the touch controller as the nodes'
    // registries.
    Visual::InputRegistries Registries() noexcept { return {&spriteClicks_, &mouse_, &touches_}; }

private:
    GameInputContext gameContext_;
    const IInputContext& context_;
    KeysController keys_;
    TouchController touches_;
    KeyboardController keyboard_;
    MouseController mouse_;
    // After the touch controller it registers with, so it goes first at the end.
    SpriteClicksListener spriteClicks_;
};

}  // namespace Pelmora2D::Input
