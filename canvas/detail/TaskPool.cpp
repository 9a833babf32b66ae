#include "canvas/detail/TaskPool.h"

#include <algorithm>
#include <chrono>
#include <system_error>
#include <utility>

namespace Velvane::Gfx::detail {

namespace {

// How long a worker spins for the next job before it sleeps, and the caller for the last tasks
// of its job before it sleeps on them.
constexpr auto kIdleSpin = std::chrono::microseconds(100);

// A ticket holds the job's number, its task count and the next task not yet taken, 20 bits each
// for the two counts and the rest for the number, so that a stale compare-and-swap of a job
// gone fails.
constexpr int kTaskBits = 20;
constexpr std::uint64_t kTaskMask = (std::uint64_t{1} << kTaskBits) - 1;
constexpr std::uint64_t kJobMask = (std::uint64_t{1} << (64 - 2 * kTaskBits)) - 1;
static_assert(TaskPool::kMaxJobTasks == static_cast<int>(kTaskMask));

std::uint64_t Ticket(std::uint64_t job, int count, int next) noexcept {
    return job << (2 * kTaskBits) | static_cast<std::uint64_t>(count) << kTaskBits |
           static_cast<std::uint64_t>(next);
}
int CountOf(std::uint64_t t) noexcept {
    return static_cast<int>(t >> kTaskBits & kTaskMask);
}
int NextOf(std::uint64_t t) noexcept {
    return static_cast<int>(t & kTaskMask);
}

void Pause() noexcept {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

}  // namespace

TaskPool::TaskPool(int workers) {
    threads_.reserve(static_cast<std::size_t>(std::max(workers, 0)));
    for (int i = 1; i <= workers; ++i) {
        try {
            threads_.emplace_back(&TaskPool::Loop, this, i);
        } catch (const std::system_error&) {
            break;  // the system has no more threads to give: work with those there are
        }
    }
}

TaskPool::~TaskPool() {
    stop_.store(true, std::memory_order_relaxed);
    posted_.fetch_add(1, std::memory_order_release);
    posted_.notify_all();
    for (std::thread& t : threads_) {
        t.join();
    }
}

void TaskPool::RunJobs(int tasks, TaskRef task) {
    task_ = task;
    failedTask_ = -1;
    failure_ = nullptr;
    for (int first = 0; first < tasks; first += kMaxJobTasks) {
        Post(first, std::min(kMaxJobTasks, tasks - first));
    }
    task_ = {};
    if (failure_ != nullptr) {
        std::rethrow_exception(std::exchange(failure_, nullptr));
    }
}

void TaskPool::Post(int first, int count) {
    firstTask_ = first;
    left_.store(count, std::memory_order_relaxed);
    job_ = (job_ + 1) & kJobMask;
    // Everything the tasks read was written before this: the workers take it with the ticket.
    ticket_.store(Ticket(job_, count, 0), std::memory_order_release);
    posted_.fetch_add(1, std::memory_order_release);
    posted_.notify_all();
    RunTasks(0);
    WaitUntilDone();
}

void TaskPool::Loop(int thread) {
    // Every post counts, from the first: one made before this thread got going (a job, or the
    // stop) is taken at once.
    std::uint32_t seen = 0;
    for (;;) {
        const auto until = std::chrono::steady_clock::now() + kIdleSpin;
        for (int spins = 1; posted_.load(std::memory_order_acquire) == seen; ++spins) {
            if (spins % 64 == 0 && std::chrono::steady_clock::now() >= until) {
                posted_.wait(seen, std::memory_order_acquire);
            }
            Pause();
        }
        seen = posted_.load(std::memory_order_acquire);
        if (stop_.load(std::memory_order_relaxed)) {
            return;
        }
        RunTasks(thread);
    }
}

void TaskPool::RunTasks(int thread) noexcept {
    for (;;) {
        std::uint64_t t = ticket_.load(std::memory_order_acquire);
        do {
            if (NextOf(t) >= CountOf(t)) {
                return;
            }
        } while (
            !ticket_.compare_exchange_weak(t, t + 1, std::memory_order_acq_rel, std::memory_order_acquire));
        // The job cannot end before this task is done, so what it posted stays as it is meanwhile.
        const int task = firstTask_ + NextOf(t);
        try {
            task_.call(task_.callable, thread, task);
        } catch (...) {
            const std::lock_guard lock(failureMutex_);
            if (failure_ == nullptr || task < failedTask_) {
                failure_ = std::current_exception();
                failedTask_ = task;
            }
        }
        if (left_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            left_.notify_one();  // the job's last task: the caller may be asleep on it
        }
    }
}

// The tasks still running elsewhere take about as long as one more: spin that long, then sleep.
void TaskPool::WaitUntilDone() noexcept {
    const auto until = std::chrono::steady_clock::now() + kIdleSpin;
    for (int spins = 1; left_.load(std::memory_order_acquire) != 0; ++spins) {
        if (spins % 64 == 0 && std::chrono::steady_clock::now() >= until) {
            for (int n = left_.load(std::memory_order_acquire); n != 0;
                 n = left_.load(std::memory_order_acquire)) {
                left_.wait(n, std::memory_order_acquire);
            }
            return;
        }
        Pause();
    }
}

}  // namespace Velvane::Gfx::detail
