#pragma once

#include <signal.h>

#include <string>

namespace Velvane::Desktop::Platform {

// SIGINT (Ctrl+C in the terminal that started the game) and SIGTERM (a desktop session logging
// out, `kill`) close the game as its window's close button does: the main loop takes them as a
// quit request, so the game's exit hook saves and the log is written to its end.
//
// While an instance lives, either signal only records its number (the handler does nothing else,
// so it is safe at any point of the program, on any thread); the main loop collects it once per
// pass. A signal that comes while the game already shuts down is recorded and never collected, so
// it cannot cut the saving short. Other signals, and the crash handlers, are left alone; the
// handlers that were there before come back when the instance ends. One instance at a time, made
// and ended on the main thread.
class QuitSignals {
public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // The signal number that arrived since the last call (the latest of several), or 0; clears it.
    static int TakePending() noexcept;

    // "SIGINT", "SIGTERM", or "signal N" for another number.
    static std::string Name(int signal);

private:
    struct sigaction previousInterrupt_ {};
    struct sigaction previousTerminate_ {};
};

}  // namespace Velvane::Desktop::Platform
