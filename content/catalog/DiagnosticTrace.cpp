/*
 * Sends trace lines to an installed sink, or to standard error when none is set.
 */
#include "content/catalog/DiagnosticTrace.h"

#include <cstdio>
#include <utility>

namespace Velvane::Content {

namespace {

// A function-local static is built on first use, so the sink exists before any caller reaches it.
DiagnosticTrace::Sink& CurrentSink() {
    static DiagnosticTrace::Sink sink;
    return sink;
}

}  // namespace

void DiagnosticTrace::Information(std::string_view message) {
    // An empty std::function tests false, and that choice routes the line to standard error.
    if (const Sink& sink = CurrentSink()) {
        sink(message);
        return;
    }
    std::fwrite(message.data(), 1, message.size(), stderr);
    std::fputc('\n', stderr);
}

DiagnosticTrace::Sink DiagnosticTrace::SetSink(Sink sink) {
    return std::exchange(CurrentSink(), std::move(sink));
}

}  // namespace Velvane::Content
