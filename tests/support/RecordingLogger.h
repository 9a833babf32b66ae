/*
 * Loggers for tests that store each entry they are handed instead of writing it anywhere. A
 * RecordingLogger appends every Log call, tagged with its category, to a list under its own mutex,
 * and Entries hands back a copy of that list. RecordingLoggerFactory makes one such logger per
 * CreateLogger call, passing on its minimum level, and keeps a shared pointer to each one. This
 * lets a test read every logger's entries after the code under test has dropped its own loggers.
 */
#pragma once

#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/diagnostics/ILogger.h"
#include "engine/diagnostics/ILoggerFactory.h"

namespace Velvane::Testing {

// One entry as a logger received it.
struct RecordedLogEntry {
    std::string Category;
    Pelmora2D::Diagnostics::LogLevel Level = Pelmora2D::Diagnostics::LogLevel::Information;
    std::int32_t EventId = 0;
    std::string EventName;
    std::string Message;
    std::exception_ptr Failure;
};

// A logger that keeps what it is given, enabled from MinimumLevel on. Thread-safe.
class RecordingLogger : public Pelmora2D::Diagnostics::ILogger {
public:
    explicit RecordingLogger(std::string category = {}, Pelmora2D::Diagnostics::LogLevel minimumLevel =
                                                            Pelmora2D::Diagnostics::LogLevel::Trace)
        : category_(std::move(category)), minimumLevel_(minimumLevel) {}

    bool IsEnabled(Pelmora2D::Diagnostics::LogLevel level) const noexcept override {
        // A level at or above the minimum counts, except None, which is never enabled even when
        // the minimum is below it.
        return level >= minimumLevel_ && level != Pelmora2D::Diagnostics::LogLevel::None;
    }
    void Log(Pelmora2D::Diagnostics::LogLevel level, Pelmora2D::Diagnostics::EventId eventId,
             std::string_view message, const std::exception_ptr& failure) override {
        // Log itself records whatever it is handed, so the minimum level only filters through
        // callers that ask IsEnabled first.
        std::lock_guard lock(mutex_);
        // The category, event name and message are copied into owned strings so the entry does not
        // point into the caller's string_views; the exception_ptr copy keeps the failure alive.
        entries_.push_back(
            {category_, level, eventId.Id, std::string(eventId.Name), std::string(message), failure});
    }

    std::vector<RecordedLogEntry> Entries() const {
        std::lock_guard lock(mutex_);
        // Returns a copy taken under the lock, so a caller can go through it while other threads
        // keep logging.
        return entries_;
    }

private:
    std::string category_;
    Pelmora2D::Diagnostics::LogLevel minimumLevel_;
    mutable std::mutex mutex_;
    std::vector<RecordedLogEntry> entries_;
};

// Hands out one RecordingLogger per request and remembers them, in order.
class RecordingLoggerFactory : public Pelmora2D::Diagnostics::ILoggerFactory {
public:
    explicit RecordingLoggerFactory(
        Pelmora2D::Diagnostics::LogLevel minimumLevel = Pelmora2D::Diagnostics::LogLevel::Trace)
        : minimumLevel_(minimumLevel) {}

    std::shared_ptr<Pelmora2D::Diagnostics::ILogger> CreateLogger(std::string_view category) override {
        // The logger is made outside the lock; only the push onto the shared list needs it.
        auto logger = std::make_shared<RecordingLogger>(std::string(category), minimumLevel_);
        std::lock_guard lock(mutex_);
        created_.push_back(logger);
        return logger;
    }

    std::vector<std::shared_ptr<RecordingLogger>> Created() const {
        std::lock_guard lock(mutex_);
        return created_;
    }

    // Every entry of every logger made, logger by logger.
    std::vector<RecordedLogEntry> Entries() const {
        std::vector<RecordedLogEntry> all;
        // Created() copies the list under the factory lock, and each logger's Entries takes only
        // that logger's own lock, so no two locks are ever held together.
        for (const auto& logger : Created()) {
            auto entries = logger->Entries();
            all.insert(all.end(), entries.begin(), entries.end());
        }
        return all;
    }

private:
    Pelmora2D::Diagnostics::LogLevel minimumLevel_;
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<RecordingLogger>> created_;
};

}  // namespace Velvane::Testing
