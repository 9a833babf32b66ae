#pragma once

#include <cstdint>
#include <exception>
#include <string_view>

#include "engine/diagnostics/LogLevel.h"

namespace Pelmora2D::Diagnostics {

// Identifies a predefined message. Name points at the static text of the message's definition.
struct EventId {
    std::int32_t Id = 0;
    std::string_view Name;
};

// A logger of one category, as the logging back-end installed by the host provides it. Loggers may
// be called from any thread.
class ILogger {
public:
    virtual ~ILogger() = default;

    virtual bool IsEnabled(LogLevel level) const noexcept = 0;

    // Writes one entry. message is the finished text (placeholders already replaced); failure, when
    // not null, is attached to the entry rather than put into the message. The views are valid
    // only during the call.
    virtual void Log(LogLevel level, EventId eventId, std::string_view message,
                     const std::exception_ptr& failure) = 0;
};

}  // namespace Pelmora2D::Diagnostics
