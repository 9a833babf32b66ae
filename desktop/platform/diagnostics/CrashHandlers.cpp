/*
 * Implements the last-resort failure path: Install routes std::terminate into Report, and Report
 * logs the payload as Critical, shuts logging down so the file is complete, and then shows the
 * failure dialog with the text from Describe. One atomic flag keeps reports from overlapping. The
 * factory handed over by SetFactory waits in a mutex-guarded slot until a report moves it out and
 * disposes it. Payloads are inspected by rethrowing the exception_ptr, which separates
 * std::exception failures, thrown C strings and std::string texts; aggregates are flattened so the
 * dialog names their first inner failure.
 */
#include "desktop/platform/diagnostics/CrashHandlers.h"

#include <atomic>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <optional>
#include <typeinfo>
#include <vector>

#include "desktop/platform/diagnostics/CrashDialog.h"
#include "engine/diagnostics/Log.h"
#include "engine/util/Exceptions.h"

namespace Velvane::Desktop::Platform::Diagnostics {

namespace {

using Pelmora2D::Diagnostics::Log;
using Pelmora2D::Diagnostics::LogLevel;

// 0 while no report runs, 1 while one does; Report claims it with a compare-exchange and gives it
// back at the end.
std::atomic<int> reportInProgress{0};

// A function-local static is built on first use, so any thread can reach it without depending on
// static initialisation order.
std::mutex& FactoryMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<LoggerFactory>& FactorySlot() {
    static std::shared_ptr<LoggerFactory> factory;
    return factory;
}

// The failure a payload holds, or null when it is not a std::exception.
const std::exception* AsFailure(const std::exception_ptr& payload, std::exception_ptr& keep) {
    if (!payload) {
        return nullptr;
    }
    try {
        // Rethrowing is the portable way to learn what an exception_ptr holds.
        std::rethrow_exception(payload);
    } catch (const std::exception& failure) {
        // The returned pointer refers into the exception object, so keep holds that object alive
        // after the catch block ends.
        keep = std::current_exception();
        return &failure;
    } catch (...) {
        return nullptr;
    }
}

// The text of a payload that is no failure: thrown texts give themselves, anything else none.
std::optional<std::string> PayloadText(const std::exception_ptr& payload) {
    if (!payload) {
        return std::nullopt;
    }
    try {
        std::rethrow_exception(payload);
    } catch (const char* text) {
        // A null C string gives nullopt instead of building a std::string from a null pointer.
        return text != nullptr ? std::optional<std::string>(text) : std::nullopt;
    } catch (const std::string& text) {
        return text;
    } catch (...) {
        return std::nullopt;
    }
}

// The non-aggregate failures of an aggregate, nested bundles opened breadth first.
std::vector<std::exception_ptr> Flatten(const Pelmora2D::AggregateException& aggregate) {
    std::vector<std::exception_ptr> flat;
    std::deque<std::vector<std::exception_ptr>> pending{aggregate.InnerExceptions()};
    while (!pending.empty()) {
        std::vector<std::exception_ptr> level = std::move(pending.front());
        pending.pop_front();
        for (const auto& inner : level) {
            std::exception_ptr keep;
            const std::exception* failure = AsFailure(inner, keep);
            // For a payload that is no std::exception, failure is null and the cast gives null, so
            // such payloads are kept as they are. Example: {A, {B, C}, D} flattens to A, D, B, C.
            if (const auto* nested = dynamic_cast<const Pelmora2D::AggregateException*>(failure)) {
                pending.push_back(nested->InnerExceptions());
            } else if (inner) {
                flat.push_back(inner);
            }
        }
    }
    return flat;
}

[[noreturn]] void OnTerminate() noexcept {
    // current_exception is null when terminate was called without an active exception; Report then
    // logs "(none)".
    CrashHandlers::Report(std::current_exception(), true);
    // A terminate handler must not return.
    std::abort();
}

}  // namespace

void CrashHandlers::SetFactory(std::shared_ptr<LoggerFactory> factory) {
    std::lock_guard lock(FactoryMutex());
    FactorySlot() = std::move(factory);
}

void CrashHandlers::Install() {
    std::set_terminate(OnTerminate);
}

void CrashHandlers::ReportFatal(const std::exception_ptr& failure) {
    Report(failure, true);
}

void CrashHandlers::Report(const std::exception_ptr& payload, bool terminating) {
    int idle = 0;
    if (!reportInProgress.compare_exchange_strong(idle, 1)) {
        return;
    }
    try {
        auto logger = Log::For(Category);
        std::exception_ptr failure;
        // On success, failure holds the kept exception_ptr for the log entry.
        if (AsFailure(payload, failure) != nullptr) {
            Unhandled(*logger, failure, terminating);
        } else if (logger->IsEnabled(LogLevel::Critical)) {
            UnhandledPayload(*logger, terminating, PayloadText(payload).value_or("(none)"));
        }
        logger.reset();
        // Nothing may log into the factory while it shuts down.
        Log::SetFactory(nullptr);
        std::shared_ptr<LoggerFactory> factory;
        {
            std::lock_guard lock(FactoryMutex());
            // Moving the factory out empties the slot, so a later report finds none and disposes
            // nothing; Dispose runs outside the lock.
            factory = std::move(FactorySlot());
        }
        if (factory) {
            factory->Dispose();
        }
        // The dialog comes after disposal, so the log on disk is complete while the box blocks.
        CrashDialog::Show(Describe(payload));
    } catch (...) {
        // A report must never fail into the handlers again.
    }
    // Reached after a swallowed failure too, so the flag is always released.
    reportInProgress.exchange(0);
}

void CrashHandlers::ReportUnobserved(const std::exception_ptr& failure) noexcept {
    try {
        // There is no overlap guard here; a failure while logging is swallowed to honour noexcept.
        Unobserved(*Log::For(Category), failure);
    } catch (...) {
    }
}

std::string CrashHandlers::Describe(const std::exception_ptr& payload) {
    std::exception_ptr subject = payload;
    std::exception_ptr keep;
    const std::exception* failure = AsFailure(subject, keep);
    // The typeid test matches AggregateException exactly, so a type derived from it is not
    // flattened.
    if (failure != nullptr && typeid(*failure) == typeid(Pelmora2D::AggregateException)) {
        auto flat = Flatten(static_cast<const Pelmora2D::AggregateException&>(*failure));
        // An empty aggregate stays the subject and is described itself.
        if (!flat.empty()) {
            subject = flat.front();
            failure = AsFailure(subject, keep);
        }
    }
    std::string reason;
    if (failure != nullptr) {
        reason = std::string(Pelmora2D::ExceptionTypeName(*failure)) + ": " + failure->what();
    } else {
        // A thrown text gives itself; null or other payloads give "Unknown failure.".
        reason = PayloadText(subject).value_or("Unknown failure.");
    }
    // The platform's line break, "\n" here, in the dialog's text.
    std::string text = "The game stopped unexpectedly.\n\n";
    text += reason;
    text += "\n\n";
    text += CrashDialog::HasFileLog() ? "A log of this session has been saved."
                                      : "A log file could not be saved for this session.";
    return text;
}

}  // namespace Velvane::Desktop::Platform::Diagnostics
