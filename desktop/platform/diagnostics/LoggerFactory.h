#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/diagnostics/ILoggerFactory.h"
#include "engine/diagnostics/LogLevel.h"

namespace spdlog::sinks {
class sink;
}

namespace Velvane::Desktop::Platform::Diagnostics {

// The program's logger factory over the logging facility: every category's logger composes its
// entry with the engine's log-line format on the calling thread and hands the line to one
// background queue, which writes it to every sink (the log file, the console) in order, so logging
// never waits for the disk. Loggers are safe to call from any thread.
class LoggerFactory final : public Pelmora2D::Diagnostics::ILoggerFactory {
public:
    // Entries below minimumLevel are neither composed nor written.
    LoggerFactory(Pelmora2D::Diagnostics::LogLevel minimumLevel,
                  std::vector<std::shared_ptr<spdlog::sinks::sink>> sinks);
    ~LoggerFactory() override;
    LoggerFactory(const LoggerFactory&) = delete;
    LoggerFactory& operator=(const LoggerFactory&) = delete;

    std::shared_ptr<Pelmora2D::Diagnostics::ILogger> CreateLogger(std::string_view category) override;

    Pelmora2D::Diagnostics::LogLevel MinimumLevel() const noexcept;

    // Writes every queued entry, flushes the sinks and closes the log file. Loggers made before stay
    // valid but write nothing afterwards. Later calls do nothing. Not from a sink's own thread.
    void Dispose();
    bool Disposed() const noexcept;

    // What the factory shares with its loggers; opaque outside its own source.
    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
};

}  // namespace Velvane::Desktop::Platform::Diagnostics
