#pragma once

#include <string_view>

namespace Pelmora2D::Diagnostics {

// Severity of a log entry, lowest first. None is used only as a minimum level: nothing is written.
enum class LogLevel : int {
    Trace = 0,
    Debug = 1,
    Information = 2,
    Warning = 3,
    Error = 4,
    Critical = 5,
    None = 6,
};

// The name a log line shows: "Trace", "Debug", "Information", "Warning", "Error", "Critical".
constexpr std::string_view LogLevelName(LogLevel level) noexcept {
    switch (level) {
        case LogLevel::Trace:
            return "Trace";
        case LogLevel::Debug:
            return "Debug";
        case LogLevel::Information:
            return "Information";
        case LogLevel::Warning:
            return "Warning";
        case LogLevel::Error:
            return "Error";
        case LogLevel::Critical:
            return "Critical";
        case LogLevel::None:
            return "None";
    }
    return "None";
}

}  // namespace Pelmora2D::Diagnostics
