/*
 * Renders log entries as console lines. Write composes the engine's line from level, category,
 * message and failure, and WriteComposed appends it with a line end, colouring the level token
 * only when ShouldColor allows. The three colour facts are fixed at construction, and ForStreams
 * takes them from NO_COLOR and from whether each stream is a terminal.
 */
#include "desktop/platform/diagnostics/RedactingConsoleFormatter.h"

#include <unistd.h>

#include <cstdlib>

#include "engine/diagnostics/LogEntryFormat.h"

namespace Velvane::Desktop::Platform::Diagnostics {

namespace {

using Pelmora2D::Diagnostics::LogLevel;

constexpr std::string_view kBold = "\x1b[1m";
constexpr std::string_view kResets = "\x1b[39m\x1b[49m\x1b[22m";

// None, and any value outside the listed enumerators, falls through to the last sequence.
std::string_view LevelColor(LogLevel level) noexcept {
    switch (level) {
        case LogLevel::Trace:
        case LogLevel::Debug:
            return "\x1b[37m";
        case LogLevel::Information:
            return "\x1b[32m";
        case LogLevel::Warning:
            return "\x1b[33m";
        case LogLevel::Error:
            return "\x1b[41m\x1b[30m";  // black on red
        case LogLevel::Critical:
            return "\x1b[41m\x1b[37m";  // white on red
        case LogLevel::None:
            break;
    }
    return "\x1b[39m";
}

// A null stream counts as redirected, as does any descriptor that isatty rejects, so colours go
// only to terminals.
bool IsRedirected(std::FILE* stream) noexcept {
    return stream == nullptr || ::isatty(::fileno(stream)) == 0;
}

}  // namespace

RedactingConsoleFormatter::RedactingConsoleFormatter(bool noColor, bool outputRedirected,
                                                     bool errorRedirected) noexcept
    : noColor_(noColor), outputRedirected_(outputRedirected), errorRedirected_(errorRedirected) {}

RedactingConsoleFormatter RedactingConsoleFormatter::ForStreams(std::FILE* output, std::FILE* error) {
    return RedactingConsoleFormatter(NoColorRequested(), IsRedirected(output), IsRedirected(error));
}

bool RedactingConsoleFormatter::NoColorRequested() {
    // A function-local static, so the environment is read once on the first call and later changes
    // to NO_COLOR have no effect.
    static const bool noColor = NoColorValueDisablesColor(std::getenv("NO_COLOR"));
    return noColor;
}

bool RedactingConsoleFormatter::ShouldColor(LogLevel level) const noexcept {
    if (noColor_) {
        return false;
    }
    return level >= LogLevel::Error ? !errorRedirected_ : !outputRedirected_;
}

std::string RedactingConsoleFormatter::ColorLevel(std::string_view line, LogLevel level) {
    std::string token = "[";
    token += Pelmora2D::Diagnostics::LogLevelName(level);
    token += "]";
    // A line without the token comes back unchanged, even when colours are on.
    std::size_t at = line.find(token);
    if (at == std::string_view::npos) {
        return std::string(line);
    }
    std::string colored;
    colored.reserve(line.size() + 32);
    colored.append(line.substr(0, at));
    colored.append(kBold);
    colored.append(LevelColor(level));
    colored.append(token);
    colored.append(kResets);
    // The resulting layout is: prefix, bold, level colour, the token, the resets, then the rest of
    // the line unchanged.
    colored.append(line.substr(at + token.size()));
    return colored;
}

void RedactingConsoleFormatter::Write(LogLevel level, std::string_view category, std::string_view message,
                                      const std::exception_ptr& failure, std::string& writer) const {
    WriteComposed(level, Pelmora2D::Diagnostics::LogEntryFormat::Compose(level, category, message, failure),
                  writer);
}

void RedactingConsoleFormatter::WriteComposed(LogLevel level, std::string_view line,
                                              std::string& writer) const {
    if (ShouldColor(level)) {
        writer += ColorLevel(line, level);
    } else {
        writer += line;
    }
    // The line end is appended for coloured and plain lines alike.
    writer += '\n';
}

}  // namespace Velvane::Desktop::Platform::Diagnostics
