#pragma once

#include <string_view>

// The physics glue's log lines, under the category "Velvane.Physics".
namespace Velvane::Gameplay::detail::PhysicsLog {

inline constexpr std::string_view Category = "Velvane.Physics";

// Trace: a queued world change is about to run.
void QueuedChangeRuns(std::string_view change);
// Debug: a change was not made because its body, fixture or joint (or the world) is gone.
void ChangeSkipped(std::string_view change, std::string_view reason);

inline constexpr std::string_view BodyGone = "the body is destroyed";
inline constexpr std::string_view FixtureGone = "the fixture is destroyed";
inline constexpr std::string_view JointGone = "the joint is destroyed";
inline constexpr std::string_view EmptyHandle = "the handle is empty";
inline constexpr std::string_view WorldGone = "the world is gone";

}  // namespace Velvane::Gameplay::detail::PhysicsLog
