#pragma once

#include <map>

namespace Velvane::Desktop::Platform::Input::detail {

// Things held down (keys, mouse buttons, gamepad Back buttons) as the game's updates see them.
// The game reads its input once per update, so a press whose release arrives before that read (a
// touchpad tap, a click between two frames) is kept down until one update has seen it; its release
// shows at the update after. Presses and releases spread over several updates read as they came.
template <class T>
class LatchedSet {
public:
    void Press(T item) {
        auto [entry, added] = entries_.try_emplace(item);
        if (added || !entry->second.held) {
            entry->second = {true, false};
        }
    }

    void Release(T item) {
        auto entry = entries_.find(item);
        if (entry == entries_.end()) {
            return;
        }
        if (entry->second.seen) {
            entries_.erase(entry);
        } else {
            entry->second.held = false;
        }
    }

    // Down for the update that reads now.
    bool Contains(T item) const { return entries_.contains(item); }
    bool Empty() const noexcept { return entries_.empty(); }

    // Every item down for the update that reads now, in ascending order.
    template <class Visit>
    void ForEach(Visit visit) const {
        for (const auto& [item, state] : entries_) {
            visit(item);
        }
    }

    // An update has read the set: what was released meanwhile goes, the rest has been seen.
    void EndUpdate() {
        for (auto entry = entries_.begin(); entry != entries_.end();) {
            if (entry->second.held) {
                entry->second.seen = true;
                ++entry;
            } else {
                entry = entries_.erase(entry);
            }
        }
    }

    void Clear() noexcept { entries_.clear(); }

private:
    struct State {
        bool held = true;
        // An update has read it down since it was pressed.
        bool seen = false;
    };

    std::map<T, State> entries_;
};

}  // namespace Velvane::Desktop::Platform::Input::detail
