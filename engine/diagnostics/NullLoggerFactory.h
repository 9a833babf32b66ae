#pragma once

#include <memory>

#include "engine/diagnostics/ILogger.h"
#include "engine/diagnostics/ILoggerFactory.h"

namespace Pelmora2D::Diagnostics {

// A logger that is never enabled and writes nothing: the facade's logger until the host installs
// a factory, and the test double where output does not matter.
class NullLogger final : public ILogger {
public:
    static std::shared_ptr<NullLogger> Instance();

    bool IsEnabled(LogLevel) const noexcept override { return false; }
    void Log(LogLevel, EventId, std::string_view, const std::exception_ptr&) override {}
};

class NullLoggerFactory final : public ILoggerFactory {
public:
    static std::shared_ptr<NullLoggerFactory> Instance();

    std::shared_ptr<ILogger> CreateLogger(std::string_view category) override;
};

}  // namespace Pelmora2D::Diagnostics
