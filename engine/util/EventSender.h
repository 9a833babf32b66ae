#pragma once

#include <cstdint>
#include <vector>

#include "engine/util/Delegate.h"
#include "engine/util/Exceptions.h"

namespace Pelmora2D::Events {

// An event owned by the object that raises it. A raise calls a snapshot of the listeners, so a
// listener may subscribe or unsubscribe others (or itself) while being called: a listener removed
// during the raise is still called if it had not been reached, one added is first called at the
// next raise. The snapshot is reused by every raise, so a sender cannot be raised re-entrantly: a
// listener that does it makes the outer raise fail with an InvalidOperationException.
//
// EventSender<> carries no value; EventSender<T> adds listeners that receive a T.
template <class T = void>
class EventSender;

namespace detail {

inline constexpr const char* kModifiedDuringRaise =
    "Collection was modified; enumeration operation may not execute.";

// Copies listeners into snapshot and calls each with args. generation counts raises of this
// snapshot: a nested raise bumps it, and the outer raise then stops with the failure.
template <class Callback, class... Args>
void RaiseSnapshot(const std::vector<Callback>& listeners, std::vector<Callback>& snapshot,
                   std::uint32_t& generation, Args&... args) {
    std::uint32_t mine = ++generation;
    snapshot.clear();
    snapshot.insert(snapshot.end(), listeners.begin(), listeners.end());
    for (std::size_t i = 0; i < snapshot.size(); ++i) {
        // A copy: a nested raise may refill the snapshot while this listener runs.
        Callback listener = snapshot[i];
        listener(args...);
        if (generation != mine) {
            throw InvalidOperationException(kModifiedDuringRaise);
        }
    }
}

// Grows the snapshot with the listeners, so that raising allocates nothing. During a raise the
// snapshot is read by index, so moving its storage is safe.
template <class Callback>
void KeepRoomForSnapshot(const std::vector<Callback>& listeners, std::vector<Callback>& snapshot) {
    if (snapshot.capacity() < listeners.size()) {
        snapshot.reserve(listeners.capacity());
    }
}

template <class Callback>
void RemoveFirstEqual(std::vector<Callback>& listeners, const Callback& listener) {
    for (auto it = listeners.begin(); it != listeners.end(); ++it) {
        if (*it == listener) {
            listeners.erase(it);
            return;
        }
    }
}

}  // namespace detail

template <>
class EventSender<void> {
public:
    EventSender() = default;
    EventSender(const EventSender&) = delete;
    EventSender& operator=(const EventSender&) = delete;
    virtual ~EventSender() = default;

    // Duplicates are allowed: a listener added twice is called twice.
    void AddListener(Action listener) {
        listeners_.push_back(std::move(listener));
        detail::KeepRoomForSnapshot(listeners_, snapshot_);
    }
    // Removes the first equal listener, if any.
    void RemoveListener(const Action& listener) { detail::RemoveFirstEqual(listeners_, listener); }

    // Calls the listeners; nothing while disabled.
    virtual void SendEvent() {
        if (!enabled_) {
            return;
        }
        detail::RaiseSnapshot(listeners_, snapshot_, generation_);
    }

    bool Enabled() const noexcept { return enabled_; }
    void SetEnabled(bool value) noexcept { enabled_ = value; }
    std::size_t ListenerCount() const noexcept { return listeners_.size(); }

private:
    std::vector<Action> listeners_;
    std::vector<Action> snapshot_;
    std::uint32_t generation_ = 0;
    bool enabled_ = true;
};

template <class T>
class EventSender : public EventSender<void> {
public:
    using EventSender<void>::AddListener;
    using EventSender<void>::RemoveListener;

    void AddListener(ActionOf<T> listener) {
        typedListeners_.push_back(std::move(listener));
        detail::KeepRoomForSnapshot(typedListeners_, typedSnapshot_);
    }
    void RemoveListener(const ActionOf<T>& listener) { detail::RemoveFirstEqual(typedListeners_, listener); }

    // Calls the typed listeners with value, whether or not the sender is enabled.
    void SendObject(T value) { detail::RaiseSnapshot(typedListeners_, typedSnapshot_, typedGeneration_, value); }
    // The listeners that receive the value (ListenerCount counts the others).
    std::size_t TypedListenerCount() const noexcept { return typedListeners_.size(); }

    // The value-less listeners (when enabled), then the typed ones with a default value.
    void SendEvent() override {
        EventSender<void>::SendEvent();
        SendObject(T{});
    }

private:
    std::vector<ActionOf<T>> typedListeners_;
    std::vector<ActionOf<T>> typedSnapshot_;
    std::uint32_t typedGeneration_ = 0;
};

}  // namespace Pelmora2D::Events
