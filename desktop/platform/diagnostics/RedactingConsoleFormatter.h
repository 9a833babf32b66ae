#pragma once

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "engine/diagnostics/LogLevel.h"

namespace Velvane::Desktop::Platform::Diagnostics {

// The console's text of a log entry: the engine's log line (redacted), its "[Level]" token
// coloured with ANSI sequences when the console shows colours. A non-empty NO_COLOR in the
// environment turns colours off, and so does a stream that goes to a file or a pipe.
class RedactingConsoleFormatter {
public:
    // Colour decisions from given facts (tests); ForStreams reads them from the process.
    RedactingConsoleFormatter(bool noColor, bool outputRedirected, bool errorRedirected) noexcept;

    // NO_COLOR (read once per process) and whether each stream is a terminal.
    static RedactingConsoleFormatter ForStreams(std::FILE* output, std::FILE* error);
    // NO_COLOR as this process started with it: true when set and non-empty.
    static bool NoColorRequested();
    static bool NoColorValueDisablesColor(const char* value) noexcept {
        return value != nullptr && *value != '\0';
    }

    // Error and Critical go to standard error, so they follow its redirection; the rest follow
    // standard output's.
    bool ShouldColor(Pelmora2D::Diagnostics::LogLevel level) const noexcept;

    // The line with its first "[<Level>]" wrapped in bold, the level's colour and the resets.
    static std::string ColorLevel(std::string_view line, Pelmora2D::Diagnostics::LogLevel level);

    // Appends one entry's line and a line end: the composed log line, coloured when ShouldColor.
    void Write(Pelmora2D::Diagnostics::LogLevel level, std::string_view category, std::string_view message,
               const std::exception_ptr& failure, std::string& writer) const;
    // The same for a line already composed by the engine's log-line format.
    void WriteComposed(Pelmora2D::Diagnostics::LogLevel level, std::string_view line,
                       std::string& writer) const;

private:
    bool noColor_;
    bool outputRedirected_;
    bool errorRedirected_;
};

}  // namespace Velvane::Desktop::Platform::Diagnostics
