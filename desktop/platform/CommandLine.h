#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "desktop/platform/DesktopOptions.h"
#include "engine/diagnostics/LogLevel.h"

namespace Velvane::Desktop::Platform {

// The whole command line as the program entry reads it before anything else starts: the log level
// first, then the options, so that a bad log level is the message shown whatever the order.
struct CommandLine {
    // The process exit code of a refused command line.
    static constexpr int BadCommandLineExitCode = 2;

    std::optional<Pelmora2D::Diagnostics::LogLevel> LogLevel;
    DesktopOptions Options;

    // The arguments after the program name.
    static std::vector<std::string> Arguments(int argc, const char* const* argv);
};

// Either the command line or the message to print alone, as one line, on standard error before
// ending with BadCommandLineExitCode. Nothing has started at that point: no log file, no SDL.
struct CommandLineResult {
    std::optional<CommandLine> Parsed;
    std::string Error;
};

CommandLineResult ParseCommandLine(std::span<const std::string> args);

}  // namespace Velvane::Desktop::Platform
