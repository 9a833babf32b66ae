#pragma once

#include <string_view>

namespace Velvane::Desktop::Platform {

// The product's name as the player sees it: window titles, the log header, the failure dialog and
// the name the graphics drivers are told.
inline constexpr std::string_view ProductTitle = "Velvane";

// The build's version for the window title and the log header, or "unknown" when the build was
// made without one.
std::string_view ProgramVersion() noexcept;

}  // namespace Velvane::Desktop::Platform
