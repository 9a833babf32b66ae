#pragma once

#include <cstdint>
#include <string_view>

#include "engine/diagnostics/LogMessage.h"

// What the screen flow logs, on the category "Velvane.Screens": one line for each screen it builds,
// so a log tells where a run went.
namespace Velvane::Screens::ScreensLog {

using Pelmora2D::Diagnostics::LogLevel;
using Pelmora2D::Diagnostics::LogMessage;

inline constexpr std::string_view Category = "Velvane.Screens";

inline constexpr LogMessage<> ShowingSplash{LogLevel::Information, "ShowingSplash", "Showing the splash"};
// The chapter index the menu was turned to, or -1 when it opens where it likes.
inline constexpr LogMessage<std::int32_t> ShowingMenu{LogLevel::Information, "ShowingMenu",
                                                      "Showing the main menu (chapter {Chapter})"};
// The level file number, its chapter index and slot, and whether it is entered afresh.
inline constexpr LogMessage<std::int32_t, std::int32_t, std::int32_t, bool> LoadingLevel{
    LogLevel::Information, "LoadingLevel",
    "Loading level {Level} (chapter {Chapter}, slot {Slot}, new {IsNew})"};

}  // namespace Velvane::Screens::ScreensLog
