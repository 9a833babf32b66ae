#pragma once

#include <unordered_map>
#include <vector>

#include "engine/input/IInputSource.h"
#include "engine/input/Key.h"
#include "engine/input/KeyboardDelayListener.h"
#include "engine/util/Delegate.h"
#include "engine/util/EventSender.h"

namespace Pelmora2D::Input {

// Key sets and key listeners: which keys are held, went down or came up at the last update,
// listeners of one key's state, and auto-repeating key events (KeyboardDelayListener). The game
// object keeps one but does not update it; whoever wants key repeats calls Update every frame.
//
// Every list of listeners is called through a copy: a listener added while they run is first
// called at the next event, one removed is still called if it had not been reached.
class KeyboardController {
public:
    using KeyStateCallback = Delegate<void(Key, bool)>;
    using KeyCallback = ActionOf<Key>;

    // input is asked for the source at every update; a null source reads as nothing held.
    explicit KeyboardController(InputSourceGetter input);
    KeyboardController(const KeyboardController&) = delete;
    KeyboardController& operator=(const KeyboardController&) = delete;

    // DispatchKeyboardEvents, then the auto-repeat's Update (dt, seconds).
    void Update(float dt);
    // Reads the held keys, works out which went down and which came up, and dispatches the ups,
    // then the downs.
    void DispatchKeyboardEvents();
    // Records the key as down or up, runs that key's state listeners, raises the state change.
    void DispatchKeyEvent(Key key, bool down);
    // An auto-repeat event: KeyPressedWithDelayEvent first; unless that set Handled, the key's
    // repeat listeners in order until one sets Handled. Handled is cleared again either way.
    void OnKeyPressedWithDelay(Key key);

    void AddKeyStateListener(Key key, KeyStateCallback listener);
    void RemoveKeyStateListener(Key key, const KeyStateCallback& listener);
    void AddKeyPressedWithDelayListener(Key key, KeyCallback listener);
    void RemoveKeyPressedWithDelayListener(Key key, const KeyCallback& listener);
    // Every key's state changes (key, down).
    void AddKeyStateChangedListener(KeyStateCallback listener);
    void RemoveKeyStateChangedListener(const KeyStateCallback& listener);
    // Every auto-repeat event, before the per-key listeners.
    Events::EventSender<Key>& KeyPressedWithDelayEvent() noexcept { return keyPressedWithDelay_; }

    // Held at the last update.
    bool IsHeld(Key key) const noexcept;
    // Went down at the last update.
    bool WasPressed(Key key) const noexcept;
    // Came up at the last update.
    bool WasReleased(Key key) const noexcept;
    // Down as far as the dispatched key events go.
    bool IsDown(Key key) const noexcept;

    // Set by a repeat listener to stop the ones after it.
    bool Handled() const noexcept { return handled_; }
    void SetHandled(bool value) noexcept { handled_ = value; }

    KeyboardDelayListener& Delay() noexcept { return delay_; }

private:
    std::vector<Key> held_;
    std::vector<Key> released_;
    std::vector<Key> pressed_;
    std::unordered_map<Key, std::vector<KeyStateCallback>> stateListeners_;
    std::unordered_map<Key, std::vector<KeyCallback>> delayedListeners_;
    std::vector<KeyStateCallback> stateChanged_;
    std::vector<Key> down_;
    std::vector<Key> pressedNow_;
    Events::EventSender<Key> keyPressedWithDelay_;
    InputSourceGetter input_;
    bool handled_ = false;
    // Last: it subscribes to this controller's state changes when it is made.
    KeyboardDelayListener delay_;
};

}  // namespace Pelmora2D::Input
