/*
 * Writes the physics glue's two log messages, each only when a logger for the physics category is
 * returned.
 */
#include "gameplay/physics/detail/PhysicsLog.h"

#include "engine/diagnostics/Log.h"
#include "engine/diagnostics/LogMessage.h"

namespace Velvane::Gameplay::detail::PhysicsLog {

namespace {

using Pelmora2D::Diagnostics::LogLevel;
using Pelmora2D::Diagnostics::LogMessage;

// The event names and templates are fixed; the {Change} and {Reason} placeholders take the
// arguments in the order given.
constexpr LogMessage<std::string_view> kQueuedChangeRuns{LogLevel::Trace, "QueuedWorldChangeRuns",
                                                         "Queued world change runs: {Change}"};
constexpr LogMessage<std::string_view, std::string_view> kChangeSkipped{
    LogLevel::Debug, "WorldChangeSkipped", "World change {Change} skipped: {Reason}"};

}  // namespace

void QueuedChangeRuns(std::string_view change) {
    // When Log::For gives no logger, the line is dropped.
    if (auto logger = Pelmora2D::Diagnostics::Log::For(Category)) {
        kQueuedChangeRuns(*logger, change);
    }
}

void ChangeSkipped(std::string_view change, std::string_view reason) {
    if (auto logger = Pelmora2D::Diagnostics::Log::For(Category)) {
        kChangeSkipped(*logger, change, reason);
    }
}

}  // namespace Velvane::Gameplay::detail::PhysicsLog
