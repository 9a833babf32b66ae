#pragma once

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/input/IInputSource.h"
#include "engine/input/Key.h"
#include "engine/util/Delegate.h"
#include "engine/util/SortedCollection.h"

namespace Pelmora2D::Input {

// A back-key listener and its priority.
struct BackKeyListener {
    Action Listener;
    int Priority = 0;

    friend bool operator==(const BackKeyListener&, const BackKeyListener&) noexcept = default;
};

// The back key and per-key actions, polled once per engine update whether or not the window is
// active.
//
// On the update where the Back action starts, the back-key listeners run in ascending priority,
// until one sets BackHandled. Listeners of equal priority run in the order the sorted list's binary
// insertion gives them (not always registration order). Listeners added while they run are first
// called at the next press; removals asked for while they run take effect when the run ends, so a
// listener removed by an earlier one still runs on that press.
//
// Key actions run on the update where their key goes down, once per press.
class KeysController {
public:
    // input is asked for the source at every update; a null source reads as nothing held.
    explicit KeysController(InputSourceGetter input);
    KeysController(const KeysController&) = delete;
    KeysController& operator=(const KeysController&) = delete;

    // dt is not used.
    void Update(float dt);

    void AddBackKeyListener(Action listener, int priority);
    // Removes the first registration of an equal action (delegate equality), exactly that one;
    // nothing when there is none.
    void RemoveBackKeyListener(const Action& listener);
    // The first registration of an equal action, or null.
    const BackKeyListener* FindItem(const Action& listener) const;
    std::size_t BackKeyListenerCount() const noexcept { return backListeners_.Count(); }

    // Runs action on every update where key goes down.
    void AddKeyListener(Key key, Action action);
    // Removes the first equal action of that key; nothing when there is none.
    void RemoveKeyListener(Key key, const Action& action);

    // A back-key listener sets it so that lower ones are skipped; every update resets it.
    bool BackHandled() const noexcept { return backHandled_; }
    void SetBackHandled(bool value) noexcept { backHandled_ = value; }
    // While false, Update does nothing (held keys are not even read).
    bool Enabled() const noexcept { return enabled_; }
    void SetEnabled(bool value) noexcept { enabled_ = value; }

private:
    void EndDispatch() noexcept;
    void RemoveExactly(const BackKeyListener& item) noexcept;

    Collections::SortedCollection<BackKeyListener> backListeners_;
    std::vector<BackKeyListener> pendingRemovals_;
    std::vector<BackKeyListener> backScratch_;
    std::unordered_map<Key, std::vector<Action>> keyActions_;
    std::unordered_set<Key> heldLastFrame_;
    std::vector<Key> currentKeys_;
    std::vector<Action> scratch_;
    InputSourceGetter input_;
    bool backWasPressed_ = false;
    bool dispatching_ = false;
    bool backHandled_ = false;
    bool enabled_ = true;
};

}  // namespace Pelmora2D::Input
