/*
 * Tests Scheduler, which counts each task's float delay down on every Update and runs the task
 * once the delay is used up. Tasks due in the same update run in the reverse of their scheduling
 * order, and tasks scheduled by a running action wait for the next update. Cancel removes every
 * scheduled copy of an action, and pausing freezes both tasks and registered updatables. Updater
 * is also checked: it drops objects that ask to be removed and updates objects added while it
 * walks its list.
 */
#include "engine/util/Scheduler.h"

#include <gtest/gtest.h>

#include <string>

namespace Pelmora2D {
namespace {

TEST(SchedulerTest, TasksDueTogetherRunLastScheduledFirst) {
    Scheduler scheduler;
    std::string order;
    scheduler.Schedule([&] { order += "A"; }, 0.5f);
    scheduler.Schedule([&] { order += "B"; }, 0.5f);
    // Half of the delay has passed, so nothing runs yet.
    scheduler.Update(0.25f);
    EXPECT_EQ(order, "");
    scheduler.Update(0.25f);
    // Both tasks fall due in the second update, and the one scheduled last runs first.
    EXPECT_EQ(order, "BA");
    EXPECT_EQ(scheduler.TaskCount(), 0u);
}

TEST(SchedulerTest, CountsDownInSinglePrecision) {
    // 0.3f - 0.1f - 0.1f - 0.1f is about 7.5e-9 in single precision: still above 0 after three
    // updates, so the task runs in the fourth.
    Scheduler scheduler;
    int runs = 0;
    int updates = 0;
    scheduler.Schedule([&] { ++runs; }, 0.3f);
    // The update limit keeps the loop finite if the task never ran.
    while (runs == 0 && updates < 10) {
        scheduler.Update(0.1f);
        ++updates;
    }
    EXPECT_EQ(updates, 4);
}

TEST(SchedulerTest, ZeroDelayRunsInTheNextUpdateAndTasksFromActionsWaitAnUpdate) {
    Scheduler scheduler;
    std::string order;
    scheduler.Schedule(
        [&] {
            order += "first";
            // Scheduled with zero delay while the first action runs, this task still waits for the
            // next Update.
            scheduler.Schedule([&] { order += "+second"; }, 0);
        },
        0);
    EXPECT_EQ(order, "");
    scheduler.Update(0.01f);
    EXPECT_EQ(order, "first");
    scheduler.Update(0.01f);
    EXPECT_EQ(order, "first+second");
}

TEST(SchedulerTest, CancelRemovesEveryEqualTask) {
    Scheduler scheduler;
    int runs = 0;
    Action hit = [&] { ++runs; };
    scheduler.Schedule(hit, 0.1f);
    scheduler.Schedule(hit, 0.2f);
    scheduler.Schedule([&] { runs += 10; }, 0.1f);
    // Both tasks made from hit are removed; the separate lambda stays and runs, adding 10.
    scheduler.Cancel(hit);
    scheduler.Update(1);
    EXPECT_EQ(runs, 10);
}

// An updatable that counts its updates and reports removal when its flag is set.
struct CountingUpdatable : IUpdatable, IRemovable {
    int updates = 0;
    bool remove = false;
    void Update(float) override { ++updates; }
    bool ShouldBeRemoved() const override { return remove; }
};

TEST(SchedulerTest, PausedSchedulerFreezesTasksAndUpdatables) {
    Scheduler scheduler;
    auto object = std::make_shared<CountingUpdatable>();
    scheduler.Add(object);
    int runs = 0;
    scheduler.Schedule([&] { ++runs; }, 0.5f);
    scheduler.SetPaused(true);
    // While paused, the update neither counts the task down nor updates the object.
    scheduler.Update(1);
    EXPECT_EQ(object->updates, 0);
    EXPECT_EQ(runs, 0);
    scheduler.SetPaused(false);
    scheduler.Update(0.4f);
    EXPECT_EQ(runs, 0);
    scheduler.Update(0.1f);
    // After resuming, 0.4 and then 0.1 use up the 0.5 delay, so the task runs on the second
    // update.
    EXPECT_EQ(runs, 1);
    // The object was updated only by the two updates after resuming.
    EXPECT_EQ(object->updates, 2);
}

TEST(UpdaterTest, DropsRemovedObjectsAndUpdatesOnesAddedDuringTheWalk) {
    Updater updater;
    auto first = std::make_shared<CountingUpdatable>();
    auto added = std::make_shared<CountingUpdatable>();
    struct Adder : IUpdatable {
        Updater* owner = nullptr;
        std::shared_ptr<IUpdatable> toAdd;
        void Update(float) override {
            if (toAdd) {
                // Moving out of toAdd empties it, so the object is added only on the first update.
                owner->Add(std::move(toAdd));
            }
        }
    };
    auto adder = std::make_shared<Adder>();
    adder->owner = &updater;
    adder->toAdd = added;
    updater.Add(first);
    updater.Add(adder);
    updater.Update(0.1f);
    // The object added during the walk is updated in that same walk.
    EXPECT_EQ(added->updates, 1);
    first->remove = true;
    updater.Update(0.1f);
    EXPECT_EQ(first->updates, 1);
    // The flagged object is dropped without another update, leaving the adder and the added
    // object.
    EXPECT_EQ(updater.UpdatableCount(), 2u);
}

}  // namespace
}  // namespace Pelmora2D
