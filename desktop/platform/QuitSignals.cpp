#include "desktop/platform/QuitSignals.h"

#include <atomic>

namespace Velvane::Desktop::Platform {

namespace {

// Only lock-free atomics may be touched from a signal handler.
std::atomic<int> pendingSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

void RecordQuitSignal(int signal) {
    pendingSignal.store(signal, std::memory_order_relaxed);
}

// sigaction fails only for numbers that are no signal or cannot be caught; these two can.
void Install(int signal, struct sigaction& previous) {
    struct sigaction action {};
    action.sa_handler = &RecordQuitSignal;
    // The loop polls the flag; system calls the signal interrupts are restarted.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, &previous);
}

}  // namespace

QuitSignals::QuitSignals() {
    pendingSignal.store(0);
    Install(SIGINT, previousInterrupt_);
    Install(SIGTERM, previousTerminate_);
}

QuitSignals::~QuitSignals() {
    sigaction(SIGTERM, &previousTerminate_, nullptr);
    sigaction(SIGINT, &previousInterrupt_, nullptr);
}

int QuitSignals::TakePending() noexcept {
    return pendingSignal.exchange(0);
}

std::string QuitSignals::Name(int signal) {
    switch (signal) {
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
        default:
            return "signal " + std::to_string(signal);
    }
}

}  // namespace Velvane::Desktop::Platform
