#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include "canvas/detail/TaskPool.h"

namespace Velvane::Gfx::detail {
namespace {

// How many times each task ran, and on which threads.
struct Tally {
    explicit Tally(int tasks)
        : runs(static_cast<std::size_t>(tasks)), threads(static_cast<std::size_t>(tasks)) {}
    std::vector<std::atomic<int>> runs;
    std::vector<int> threads;
};

TEST(TaskPoolTest, EveryTaskRunsOnceOnTheCallerOrAWorker) {
    struct Case {
        int workers;
        int tasks;
    };
    const Case cases[] = {{0, 5}, {1, 0}, {1, 1}, {3, 2}, {3, 1000}, {7, 64}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.workers) + " workers, " + std::to_string(c.tasks) + " tasks");
        TaskPool pool(c.workers);
        EXPECT_EQ(pool.Threads(), c.workers + 1);
        // Jobs follow one another on the same workers, as a frame's do.
        for (int job = 0; job < 20; ++job) {
            Tally tally(c.tasks);
            pool.Run(c.tasks, [&](int thread, int task) {
                tally.runs[static_cast<std::size_t>(task)].fetch_add(1);
                tally.threads[static_cast<std::size_t>(task)] = thread;
            });
            for (int task = 0; task < c.tasks; ++task) {
                ASSERT_EQ(tally.runs[static_cast<std::size_t>(task)].load(), 1)
                    << "job " << job << " task " << task;
                const int thread = tally.threads[static_cast<std::size_t>(task)];
                ASSERT_TRUE(thread >= 0 && thread < pool.Threads()) << thread;
            }
        }
    }
}

// A ticket counts at most kMaxJobTasks tasks: a job of more must still run each once.
TEST(TaskPoolTest, MoreTasksThanATicketCountsRunOnceEach) {
    TaskPool pool(3);
    const int tasks = TaskPool::kMaxJobTasks + 5;
    std::vector<std::atomic<std::uint8_t>> runs(static_cast<std::size_t>(tasks));
    pool.Run(tasks, [&](int, int task) { runs[static_cast<std::size_t>(task)].fetch_add(1); });
    int once = 0;
    for (const auto& r : runs) {
        once += r.load() == 1 ? 1 : 0;
    }
    EXPECT_EQ(once, tasks);
}

// Tasks that throw leave the others to run; the lowest-numbered one's exception is raised,
// whichever thread threw first.
TEST(TaskPoolTest, FailingTasksLetTheOthersRunAndTheLowestNumberedFailureIsRaised) {
    TaskPool pool(4);
    for (int job = 0; job < 50; ++job) {
        Tally tally(40);
        try {
            pool.Run(40, [&](int, int task) {
                tally.runs[static_cast<std::size_t>(task)].fetch_add(1);
                if (task == 7 || task == 31 || task == 39) {
                    throw std::runtime_error("task " + std::to_string(task));
                }
            });
            FAIL() << "nothing was thrown";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "task 7");
        }
        for (int task = 0; task < 40; ++task) {
            ASSERT_EQ(tally.runs[static_cast<std::size_t>(task)].load(), 1)
                << "job " << job << " task " << task;
        }
    }
    // And the pool carries on.
    std::atomic<int> ran{0};
    pool.Run(10, [&](int, int) { ran.fetch_add(1); });
    EXPECT_EQ(ran.load(), 10);
}

}  // namespace
}  // namespace Velvane::Gfx::detail
