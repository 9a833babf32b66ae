#pragma once

#include <utility>
#include <vector>

#include "engine/input/Key.h"
#include "engine/util/EventSender.h"
#include "engine/util/Pool.h"

namespace Pelmora2D::Input {

class KeyboardController;

// Auto-repeat: a key that goes down fires KeyPressedEvent at once, again once it has been held
// longer than Delay, and from then on every Interval, at most once per update. Times are seconds.
class KeyboardDelayListener {
public:
    static constexpr float DefaultDelay = 0.65f;
    static constexpr float DefaultInterval = 0.06f;

    // Follows the controller's key state changes for its whole life; the controller must outlive it.
    KeyboardDelayListener(KeyboardController& controller, float delay, float interval);
    KeyboardDelayListener(const KeyboardDelayListener&) = delete;
    KeyboardDelayListener& operator=(const KeyboardDelayListener&) = delete;

    // Adds dt to every held key's time; a key whose time exceeds Delay loses Interval and fires.
    void Update(float dt);
    // A key going down starts its repeat (a key already held is an ArgumentException); going up
    // stops it.
    void OnKeyStateChanged(Key key, bool down);

    Events::EventSender<Key>& KeyPressedEvent() noexcept { return keyPressed_; }
    bool IsRepeating(Key key) const noexcept { return Find(key) != nullptr; }

    float Delay;
    float Interval;

private:
    struct KeyData : Data::ICleanable {
        // Seconds held since the last event, less the intervals already fired.
        float Time = 0;
        void Clean() override { Time = 0; }
    };

    KeyData* Find(Key key) const noexcept;

    // In the order the keys went down, so repeats of keys held together fire in a stable order.
    std::vector<std::pair<Key, KeyData*>> keys_;
    std::vector<Key> scratch_;
    Data::Pool<KeyData> pool_;
    Events::EventSender<Key> keyPressed_;
};

}  // namespace Pelmora2D::Input
