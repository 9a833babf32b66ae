/*
 * Converts between the engine's and spdlog's log levels by their integer values, with no lookup
 * table.
 */
#pragma once

#include <spdlog/common.h>

#include "engine/diagnostics/LogLevel.h"

namespace Velvane::Desktop::Platform::Diagnostics::detail {

// The two level scales have the same members in the same order.
inline spdlog::level::level_enum ToSpdlog(Pelmora2D::Diagnostics::LogLevel level) noexcept {
    return static_cast<spdlog::level::level_enum>(static_cast<int>(level));
}

inline Pelmora2D::Diagnostics::LogLevel FromSpdlog(spdlog::level::level_enum level) noexcept {
    return static_cast<Pelmora2D::Diagnostics::LogLevel>(static_cast<int>(level));
}

// Only the first member, the last member, and None against off are checked here; the members in
// between rely on the same order.
static_assert(static_cast<int>(spdlog::level::trace) ==
              static_cast<int>(Pelmora2D::Diagnostics::LogLevel::Trace));
static_assert(static_cast<int>(spdlog::level::critical) ==
              static_cast<int>(Pelmora2D::Diagnostics::LogLevel::Critical));
static_assert(static_cast<int>(spdlog::level::off) ==
              static_cast<int>(Pelmora2D::Diagnostics::LogLevel::None));

}  // namespace Velvane::Desktop::Platform::Diagnostics::detail
