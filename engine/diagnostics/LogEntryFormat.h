#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/diagnostics/LogLevel.h"
#include "engine/util/LocalTime.h"

namespace Pelmora2D::Diagnostics {

// The text of one log entry, shared by every sink, and the removal of the user's account and
// profile names from everything that reaches a log.
class LogEntryFormat {
public:
    static constexpr std::string_view RedactedName = "[redactedUsername]";

    LogEntryFormat() = delete;

    // "<local time, round-trip form> [<Level>] <category> <message>", then, when a failure is given,
    // a line break and the failure's text; the whole entry redacted.
    static std::string Compose(LogLevel level, std::string_view category, std::string_view message,
                               const std::exception_ptr& failure = nullptr);
    // The same at a given moment.
    static std::string Compose(LogLevel level, std::string_view category, std::string_view message,
                               const std::exception_ptr& failure, const LocalTime& time);

    // Every name of the redaction list (longest first) replaced, ignoring case, by RedactedName.
    static std::string Redact(std::string_view text);

    // The redaction list made from the login name and the profile folder: both names (the folder's
    // last segment), plus the 6-character "~" stem of each one longer than 8 characters; names
    // blank or shorter than 3 characters and repeats (ignoring case) skipped; longest first.
    static std::vector<std::string> ResolveRedactionNames(std::string_view userName,
                                                          std::string_view profileFolder);

    // The list Redact uses is resolved from the operating system once, on first use. Tests put
    // their own in place (nullopt goes back to the operating system's).
    static void SetRedactionNamesForTesting(std::optional<std::vector<std::string>> names);
};

}  // namespace Pelmora2D::Diagnostics
