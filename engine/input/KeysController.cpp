#include "engine/input/KeysController.h"

#include <algorithm>

#include "engine/util/Exceptions.h"

namespace Pelmora2D::Input {

namespace {

constexpr std::size_t ListenerCapacity = 64;

// Ascending priority, compared as floats. Equal priorities compare 0, so the binary insertion puts
// a new listener where the search lands among its equals.
int CompareBackListeners(const BackKeyListener& a, const BackKeyListener& b) {
    float pa = static_cast<float>(a.Priority);
    float pb = static_cast<float>(b.Priority);
    return pa < pb ? -1 : pb < pa ? 1 : 0;
}

}  // namespace

KeysController::KeysController(InputSourceGetter input)
    : backListeners_(&CompareBackListeners), input_(std::move(input)) {
    pendingRemovals_.reserve(ListenerCapacity);
    backScratch_.reserve(ListenerCapacity);
}

void KeysController::Update(float /*dt*/) {
    if (!enabled_) {
        return;
    }
    if (dispatching_) {
        throw InvalidOperationException("The keys controller is already dispatching.");
    }
    // Ends the dispatch even when a listener throws: queued removals apply, the scratch list empties.
    struct DispatchScope {
        KeysController& keys;
        explicit DispatchScope(KeysController& k) : keys(k) { keys.dispatching_ = true; }
        ~DispatchScope() { keys.EndDispatch(); }
        DispatchScope(const DispatchScope&) = delete;
        DispatchScope& operator=(const DispatchScope&) = delete;
    } scope(*this);

    IInputSource* source = input_ ? input_() : nullptr;
    bool backPressed = source != nullptr && source->IsBackPressed();
    bool backStarted = backPressed && !backWasPressed_;
    backWasPressed_ = backPressed;  // before the listeners: one that throws must not make it fire again
    if (backStarted) {
        // A copy: listeners may add others while they run.
        backScratch_.assign(backListeners_.begin(), backListeners_.end());
        for (const BackKeyListener& item : backScratch_) {
            item.Listener();
            if (backHandled_) {
                break;
            }
        }
    }
    backHandled_ = false;

    currentKeys_.clear();
    if (source != nullptr) {
        source->GetPressedKeys(currentKeys_);
    }
    for (std::size_t i = 0; i < currentKeys_.size(); ++i) {
        Key key = currentKeys_[i];
        // A key reported twice (two host keys mapped to one) goes down once.
        auto earlier = currentKeys_.begin() + static_cast<std::ptrdiff_t>(i);
        bool seen = std::find(currentKeys_.begin(), earlier, key) != earlier;
        if (seen || heldLastFrame_.contains(key)) {
            continue;
        }
        auto actions = keyActions_.find(key);
        if (actions != keyActions_.end()) {
            scratch_.insert(scratch_.end(), actions->second.begin(), actions->second.end());
        }
    }
    heldLastFrame_.clear();
    heldLastFrame_.insert(currentKeys_.begin(), currentKeys_.end());
    for (const Action& action : scratch_) {
        action();
    }
}

void KeysController::EndDispatch() noexcept {
    scratch_.clear();
    backHandled_ = false;
    dispatching_ = false;
    for (const BackKeyListener& item : pendingRemovals_) {
        RemoveExactly(item);
    }
    pendingRemovals_.clear();
}

void KeysController::AddBackKeyListener(Action listener, int priority) {
    backListeners_.Add({std::move(listener), priority});
}

void KeysController::RemoveBackKeyListener(const Action& listener) {
    const BackKeyListener* item = FindItem(listener);
    if (item == nullptr) {
        return;
    }
    if (dispatching_) {
        pendingRemovals_.push_back(*item);
    } else {
        RemoveExactly(*item);
    }
}

const BackKeyListener* KeysController::FindItem(const Action& listener) const {
    for (const BackKeyListener& item : backListeners_) {
        if (item.Listener == listener) {
            return &item;
        }
    }
    return nullptr;
}

void KeysController::RemoveExactly(const BackKeyListener& item) noexcept {
    // By equality of action and priority, not by the binary search: that could land on another
    // listener of the same priority.
    int index = backListeners_.IndexOf(item);
    if (index >= 0) {
        backListeners_.RemoveAt(static_cast<std::size_t>(index));
    }
}

void KeysController::AddKeyListener(Key key, Action action) { keyActions_[key].push_back(std::move(action)); }

void KeysController::RemoveKeyListener(Key key, const Action& action) {
    auto actions = keyActions_.find(key);
    if (actions == keyActions_.end()) {
        return;
    }
    auto it = std::find(actions->second.begin(), actions->second.end(), action);
    if (it != actions->second.end()) {
        actions->second.erase(it);
    }
}

}  // namespace Pelmora2D::Input
