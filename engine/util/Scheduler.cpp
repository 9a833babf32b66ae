#include "engine/util/Scheduler.h"

#include <algorithm>

namespace Pelmora2D {

void Updater::Update(float dt) {
    if (paused_) {
        return;
    }
    for (auto it = updatables_.begin(); it != updatables_.end();) {
        const auto* removable = dynamic_cast<const IRemovable*>(it->get());
        if (removable != nullptr && removable->ShouldBeRemoved()) {
            it = updatables_.erase(it);
            continue;
        }
        // Keep the object alive while it runs, and take the next node only afterwards, so that an
        // object appended during the walk is reached in this walk.
        std::shared_ptr<IUpdatable> current = *it;
        current->Update(dt);
        ++it;
    }
}

void Scheduler::Cancel(const Action& action) {
    std::erase_if(tasks_, [&](const auto& task) { return task.first == action; });
}

void Scheduler::Update(float dt) {
    if (Paused()) {
        return;
    }
    Updater::Update(dt);
    for (std::size_t i = tasks_.size(); i-- > 0;) {
        tasks_[i].second -= dt;
        if (tasks_[i].second <= 0) {
            due_.push_back(std::move(tasks_[i].first));
            tasks_.erase(tasks_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // An action may schedule or cancel tasks: those change tasks_, never due_, which is ours until
    // it is cleared. A nested Update from an action would see due_ in use; swap it out first.
    std::vector<Action> running;
    running.swap(due_);
    for (auto& action : running) {
        action();
    }
    running.clear();
    if (due_.empty()) {
        due_.swap(running);  // keep the capacity for the next update
    }
}

}  // namespace Pelmora2D
