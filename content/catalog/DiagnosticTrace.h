#pragma once

#include <functional>
#include <string_view>

namespace Velvane::Content {

// The platform's diagnostic trace channel: informational notes for a developer (a missing art
// symbol, a level item nobody processes) that are not part of the game's log. Lines go to standard
// error unless a sink is installed.
class DiagnosticTrace {
public:
    using Sink = std::function<void(std::string_view)>;

    DiagnosticTrace() = delete;

    // One informational line, without its line end. Game thread.
    static void Information(std::string_view message);

    // Routes later lines to sink (an empty sink: standard error again); returns the sink it replaces.
    static Sink SetSink(Sink sink);
};

}  // namespace Velvane::Content
