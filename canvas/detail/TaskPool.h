#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

// Worker threads that run jobs with the thread that posts them. A job is tasks 0..count-1, each
// taken once by whichever thread asks first; the pool knows nothing of what the tasks do.
//
// A job is over when its tasks are done, not when every worker has looked at it: a worker woken
// late (the system may queue it behind a busy thread for milliseconds) finds nothing left and
// waits for the next job, while the caller has gone on. Workers spin a short while after a job
// before they sleep: a frame posts its jobs (planning, drawing, copies, the flushes around layers)
// a few hundred microseconds apart at most, and a worker still spinning takes the next at once,
// where a sleeping one might be woken late.
namespace Velvane::Gfx::detail {

class TaskPool {
public:
    // The most tasks one ticket can count; Run posts more as several jobs in turn.
    static constexpr int kMaxJobTasks = (1 << 20) - 1;

    // Starts up to workers threads: fewer when the system has no more to give.
    explicit TaskPool(int workers);
    // Stops and joins the workers. No job may be running.
    ~TaskPool();
    TaskPool(const TaskPool&) = delete;
    TaskPool& operator=(const TaskPool&) = delete;

    // The workers started, and the thread that runs the jobs.
    int Threads() const noexcept { return static_cast<int>(threads_.size()) + 1; }

    // Calls task(thread, i) once for every i in 0..tasks-1, on the workers and on the calling
    // thread, in any order and at once, and returns when every call has returned. thread is 0 on
    // the calling thread and 1..Threads()-1 on the workers. Every task runs, also when some throw;
    // the exception of the lowest-numbered task that threw is then thrown here.
    template <class Task>
    void Run(int tasks, Task&& task) {
        using Callable = std::remove_reference_t<Task>;
        RunJobs(tasks, {&task, [](void* callable, int thread, int i) {
                            (*static_cast<Callable*>(callable))(thread, i);
                        }});
    }

private:
    struct TaskRef {
        void* callable;
        void (*call)(void* callable, int thread, int i);
    };

    void RunJobs(int tasks, TaskRef task);
    // Posts tasks first..first+count-1 (count at most kMaxJobTasks) as one job and takes part in it.
    void Post(int first, int count);
    void Loop(int thread);
    // Takes tasks of the job the ticket holds until none is left; nothing thrown leaves.
    void RunTasks(int thread) noexcept;
    void WaitUntilDone() noexcept;

    std::vector<std::thread> threads_;
    std::uint64_t job_ = 0;                 // the caller's count of jobs posted
    std::atomic<std::uint64_t> ticket_{0};  // the job, its task count, its next task
    std::atomic<std::uint32_t> posted_{0};  // moves on with every job posted, and at the stop
    std::atomic<int> left_{0};              // tasks of the job not yet done
    std::atomic<bool> stop_{false};
    // What the job's tasks call, and the number of its first task: set before the ticket is
    // posted, read by whoever takes a task of it.
    TaskRef task_{};
    int firstTask_ = 0;
    std::mutex failureMutex_;
    // The lowest-numbered task that threw so far and its exception, under failureMutex_.
    int failedTask_ = -1;
    std::exception_ptr failure_;
};

}  // namespace Velvane::Gfx::detail
