/*
 * Polls the pressed keys once per Update and diffs them against the held set to get this frame's
 * presses and releases. Releases are sent before presses to per-key and global state listeners. A
 * separate down set is kept by those events alone. Repeated presses come from the delay listener,
 * whose event is routed through OnKeyPressedWithDelay to the general event and then to per-key
 * listeners, stopped once handled_ is set.
 */
#include "engine/input/KeyboardController.h"

#include <algorithm>

namespace Pelmora2D::Input {

namespace {

bool Has(const std::vector<Key>& keys, Key key) noexcept {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

void Erase(std::vector<Key>& keys, Key key) {
    auto it = std::find(keys.begin(), keys.end(), key);
    if (it != keys.end()) {
        keys.erase(it);
    }
}

template <class Callback>
void EraseFirstEqual(std::vector<Callback>& list, const Callback& listener) {
    auto it = std::find(list.begin(), list.end(), listener);
    if (it != list.end()) {
        list.erase(it);
    }
}

}  // namespace

KeyboardController::KeyboardController(InputSourceGetter input)
    : input_(std::move(input)),
      delay_(*this, KeyboardDelayListener::DefaultDelay, KeyboardDelayListener::DefaultInterval) {
    delay_.KeyPressedEvent().AddListener(KeyCallback::Bind<&KeyboardController::OnKeyPressedWithDelay>(this));
}

void KeyboardController::Update(float dt) {
    // This frame's key sets and events are settled before the delay listener updates.
    DispatchKeyboardEvents();
    delay_.Update(dt);
}

void KeyboardController::DispatchKeyboardEvents() {
    pressed_.clear();
    // Every key held last frame starts as a release candidate; keys still down are struck off
    // below.
    released_ = held_;
    pressedNow_.clear();
    // Without a getter or a source the poll is empty, so every held key is released this frame.
    if (IInputSource* source = input_ ? input_() : nullptr) {
        source->GetPressedKeys(pressedNow_);
    }
    for (Key key : pressedNow_) {
        if (!Has(held_, key)) {
            held_.push_back(key);
            pressed_.push_back(key);
        } else {
            Erase(released_, key);
        }
    }
    // Example: held {A, D}, now {D, W}: pressed {W}, released {A}, and held ends as {D, W}.
    for (Key key : released_) {
        Erase(held_, key);
    }
    // Copies: listeners may read or change the key sets through the controller.
    std::vector<Key> ups = released_;
    std::vector<Key> downs = pressed_;
    for (Key key : ups) {
        DispatchKeyEvent(key, false);
    }
    for (Key key : downs) {
        DispatchKeyEvent(key, true);
    }
}

void KeyboardController::DispatchKeyEvent(Key key, bool down) {
    if (down) {
        // Adding only when absent keeps each key at most once in down_.
        if (!Has(down_, key)) {
            down_.push_back(key);
        }
    } else {
        Erase(down_, key);
    }
    auto listeners = stateListeners_.find(key);
    if (listeners != stateListeners_.end() && !listeners->second.empty()) {
        // Listeners are copied first, so ones added or removed during dispatch take effect from
        // the next event.
        std::vector<KeyStateCallback> snapshot = listeners->second;
        for (const KeyStateCallback& listener : snapshot) {
            listener(key, down);
        }
    }
    std::vector<KeyStateCallback> snapshot = stateChanged_;
    for (const KeyStateCallback& listener : snapshot) {
        listener(key, down);
    }
}

void KeyboardController::OnKeyPressedWithDelay(Key key) {
    keyPressedWithDelay_.SendObject(key);
    // handled_ set during the general event skips every per-key listener and is cleared for the
    // next key.
    if (handled_) {
        handled_ = false;
        return;
    }
    auto listeners = delayedListeners_.find(key);
    if (listeners == delayedListeners_.end() || listeners->second.empty()) {
        return;
    }
    std::vector<KeyCallback> snapshot = listeners->second;
    for (const KeyCallback& listener : snapshot) {
        listener(key);
        if (handled_) {
            handled_ = false;
            return;
        }
    }
}

void KeyboardController::AddKeyStateListener(Key key, KeyStateCallback listener) {
    stateListeners_[key].push_back(std::move(listener));
}

void KeyboardController::RemoveKeyStateListener(Key key, const KeyStateCallback& listener) {
    auto listeners = stateListeners_.find(key);
    if (listeners != stateListeners_.end()) {
        EraseFirstEqual(listeners->second, listener);
    }
}

void KeyboardController::AddKeyPressedWithDelayListener(Key key, KeyCallback listener) {
    delayedListeners_[key].push_back(std::move(listener));
}

void KeyboardController::RemoveKeyPressedWithDelayListener(Key key, const KeyCallback& listener) {
    auto listeners = delayedListeners_.find(key);
    if (listeners != delayedListeners_.end()) {
        EraseFirstEqual(listeners->second, listener);
    }
}

void KeyboardController::AddKeyStateChangedListener(KeyStateCallback listener) {
    stateChanged_.push_back(std::move(listener));
}

void KeyboardController::RemoveKeyStateChangedListener(const KeyStateCallback& listener) {
    EraseFirstEqual(stateChanged_, listener);
}

bool KeyboardController::IsHeld(Key key) const noexcept { return Has(held_, key); }
bool KeyboardController::WasPressed(Key key) const noexcept { return Has(pressed_, key); }
bool KeyboardController::WasReleased(Key key) const noexcept { return Has(released_, key); }
bool KeyboardController::IsDown(Key key) const noexcept { return Has(down_, key); }

}  // namespace Pelmora2D::Input
