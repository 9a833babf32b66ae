#pragma once

#include <list>
#include <memory>
#include <utility>
#include <vector>

#include "engine/util/Delegate.h"
#include "engine/util/IUpdatable.h"

namespace Pelmora2D {

// Updates a list of objects every frame, in order of addition. An object that is an IRemovable
// with its removal flag set is dropped instead of updated. Objects added during a walk at the end
// are updated in the same walk.
class Updater {
public:
    class Updatable : public IUpdatable {
    public:
        virtual ~Updatable() = default;
    };

    virtual ~Updater() = default;

    void Add(std::shared_ptr<IUpdatable> updatable) { updatables_.push_back(std::move(updatable)); }
    std::size_t UpdatableCount() const noexcept { return updatables_.size(); }

    bool Paused() const noexcept { return paused_; }
    void SetPaused(bool value) noexcept { paused_ = value; }

    virtual void Update(float dt);

private:
    std::list<std::shared_ptr<IUpdatable>> updatables_;
    bool paused_ = false;
};

// Runs actions after a number of seconds of game time: delays stand still whenever the owner stops
// updating it (inactive window, paused game).
class Scheduler : public Updater {
public:
    void Schedule(Action action, float seconds) { tasks_.emplace_back(std::move(action), seconds); }

    // Removes every task whose action equals the given one.
    void Cancel(const Action& action);

    // Counts every task down by dt (last scheduled first); the tasks that fell due then run in
    // that order, so among tasks due together the one scheduled last runs first. A task scheduled
    // by a running action waits for the following update before its countdown starts, whatever its
    // delay (0 included).
    void Update(float dt) override;

    std::size_t TaskCount() const noexcept { return tasks_.size(); }

private:
    std::vector<std::pair<Action, float>> tasks_;
    std::vector<Action> due_;
};

}  // namespace Pelmora2D
