/*
 * Follows the controller's key state changes and turns held keys into repeat events: a key going
 * down gets a pooled timer and fires once at once, a key going up loses its timer, which goes back
 * to the pool. Update advances every timer and fires the key when its timer passes Delay.
 */
#include "engine/input/KeyboardDelayListener.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/input/KeyboardController.h"
#include "engine/util/Exceptions.h"

namespace Pelmora2D::Input {

KeyboardDelayListener::KeyboardDelayListener(KeyboardController& controller, float delay, float interval)
    : Delay(delay), Interval(interval), pool_([] { return std::make_unique<KeyData>(); }) {
    controller.AddKeyStateChangedListener(
        KeyboardController::KeyStateCallback::Bind<&KeyboardDelayListener::OnKeyStateChanged>(this));
}

KeyboardDelayListener::KeyData* KeyboardDelayListener::Find(Key key) const noexcept {
    auto it = std::find_if(keys_.begin(), keys_.end(), [key](const auto& e) { return e.first == key; });
    return it == keys_.end() ? nullptr : it->second;
}

void KeyboardDelayListener::OnKeyStateChanged(Key key, bool down) {
    if (down) {
        if (Find(key) != nullptr) {
            throw ArgumentException("An item with the same key has already been added. Key: " +
                                    std::to_string(static_cast<int>(key)));
        }
        // Appended, so keys_ stays in press order.
        keys_.emplace_back(key, pool_.New());
        keyPressed_.SendObject(key);
        return;
    }
    auto it = std::find_if(keys_.begin(), keys_.end(), [key](const auto& e) { return e.first == key; });
    if (it != keys_.end()) {
        KeyData* data = it->second;
        keys_.erase(it);
        // Out of keys_ before it goes back to the pool, so no entry points at freed data.
        pool_.Free(data);
    }
}

void KeyboardDelayListener::Update(float dt) {
    // Listeners may release or press keys while the repeats fire: walk a copy of the keys and look
    // each one up again.
    scratch_.clear();
    for (const auto& entry : keys_) {
        scratch_.push_back(entry.first);
    }
    for (std::size_t i = 0; i < scratch_.size(); ++i) {
        Key key = scratch_[i];
        KeyData* data = Find(key);
        // Released by a listener earlier in this walk.
        if (data == nullptr) {
            continue;
        }
        data->Time += dt;
        if (data->Time > Delay) {
            // One subtraction per update, so at most one event: with Delay 0.65 and Interval 0.06,
            // a time of 0.66 fires and drops to 0.60.
            data->Time -= Interval;
            keyPressed_.SendObject(key);
        }
    }
}

}  // namespace Pelmora2D::Input
