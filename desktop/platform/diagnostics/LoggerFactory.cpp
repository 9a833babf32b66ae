#include "desktop/platform/diagnostics/LoggerFactory.h"

#include <spdlog/async_logger.h>
#include <spdlog/details/thread_pool.h>
#include <spdlog/sinks/sink.h>

#include <atomic>
#include <shared_mutex>
#include <string>

#include "desktop/platform/diagnostics/RollingFileSink.h"
#include "desktop/platform/diagnostics/SpdlogLevels.h"
#include "engine/diagnostics/LogEntryFormat.h"

namespace Velvane::Desktop::Platform::Diagnostics {

namespace {

using Pelmora2D::Diagnostics::EventId;
using Pelmora2D::Diagnostics::LogLevel;

// Entries waiting for the writer thread; a full queue makes the caller wait rather than lose one.
constexpr std::size_t kQueueEntries = 8192;

}  // namespace

struct LoggerFactory::Shared {
    LogLevel MinimumLevel = LogLevel::Information;
    std::vector<std::shared_ptr<spdlog::sinks::sink>> Sinks;
    std::shared_ptr<spdlog::details::thread_pool> Pool;
    // Loggers post under a shared lock; Dispose takes it exclusively, so no entry is posted to a
    // queue that is being shut down.
    mutable std::shared_mutex Mutex;
    std::atomic<bool> Disposed = false;
};

namespace {

class FacilityLogger final : public Pelmora2D::Diagnostics::ILogger {
public:
    FacilityLogger(std::shared_ptr<LoggerFactory::Shared> shared,
                   std::shared_ptr<spdlog::async_logger> logger, std::string category)
        : shared_(std::move(shared)), logger_(std::move(logger)), category_(std::move(category)) {}

    bool IsEnabled(LogLevel level) const noexcept override {
        return level >= shared_->MinimumLevel && level < LogLevel::None &&
               !shared_->Disposed.load(std::memory_order_acquire);
    }

    void Log(LogLevel level, EventId, std::string_view message, const std::exception_ptr& failure) override {
        if (!IsEnabled(level)) {
            return;
        }
        std::string line =
            Pelmora2D::Diagnostics::LogEntryFormat::Compose(level, category_, message, failure);
        std::shared_lock lock(shared_->Mutex);
        if (shared_->Disposed.load(std::memory_order_relaxed)) {
            return;
        }
        logger_->log(spdlog::source_loc{}, detail::ToSpdlog(level),
                     spdlog::string_view_t(line.data(), line.size()));
    }

private:
    std::shared_ptr<LoggerFactory::Shared> shared_;
    std::shared_ptr<spdlog::async_logger> logger_;
    std::string category_;
};

}  // namespace

LoggerFactory::LoggerFactory(LogLevel minimumLevel, std::vector<std::shared_ptr<spdlog::sinks::sink>> sinks)
    : shared_(std::make_shared<Shared>()) {
    shared_->MinimumLevel = minimumLevel;
    shared_->Sinks = std::move(sinks);
    for (auto& sink : shared_->Sinks) {
        sink->set_level(detail::ToSpdlog(minimumLevel));
    }
    shared_->Pool = std::make_shared<spdlog::details::thread_pool>(kQueueEntries, 1);
}

LoggerFactory::~LoggerFactory() {
    Dispose();
}

std::shared_ptr<Pelmora2D::Diagnostics::ILogger> LoggerFactory::CreateLogger(std::string_view category) {
    std::string name(category);
    auto logger = std::make_shared<spdlog::async_logger>(name, shared_->Sinks.begin(), shared_->Sinks.end(),
                                                         shared_->Pool, spdlog::async_overflow_policy::block);
    logger->set_level(detail::ToSpdlog(shared_->MinimumLevel));
    // Each entry reaches the file system as soon as the writer thread has it.
    logger->flush_on(spdlog::level::trace);
    // The sinks handle their own failures; nothing is printed about the logger itself.
    logger->set_error_handler([](const std::string&) {});
    return std::make_shared<FacilityLogger>(shared_, std::move(logger), std::move(name));
}

LogLevel LoggerFactory::MinimumLevel() const noexcept {
    return shared_->MinimumLevel;
}

bool LoggerFactory::Disposed() const noexcept {
    return shared_->Disposed.load(std::memory_order_acquire);
}

void LoggerFactory::Dispose() {
    std::shared_ptr<spdlog::details::thread_pool> pool;
    {
        std::unique_lock lock(shared_->Mutex);
        if (shared_->Disposed.exchange(true)) {
            return;
        }
        pool = std::move(shared_->Pool);
    }
    // The pool's destructor lets the writer thread finish every queued entry, then joins it.
    pool.reset();
    for (auto& sink : shared_->Sinks) {
        try {
            sink->flush();
        } catch (...) {
        }
        if (auto* file = dynamic_cast<RollingFileSink*>(sink.get())) {
            file->Close();
        }
    }
}

}  // namespace Velvane::Desktop::Platform::Diagnostics
