/*
 * Keeps deferred world changes in a deque, and Run applies them oldest first.
 */
#include "gameplay/physics/detail/WorldChangeQueue.h"

#include <utility>

#include "gameplay/physics/detail/PhysicsLog.h"

namespace Velvane::Gameplay::detail {

void WorldChangeQueue::Push(std::string_view name, std::function<void()> change) {
    changes_.push_back({name, std::move(change)});
}

void WorldChangeQueue::Run() {
    while (!changes_.empty()) {
        // Each change is moved out and popped before it is applied, so it may push more changes,
        // and a change that throws is not run again.
        Change change = std::move(changes_.front());
        changes_.pop_front();
        PhysicsLog::QueuedChangeRuns(change.Name);
        change.Apply();
    }
}

}  // namespace Velvane::Gameplay::detail
