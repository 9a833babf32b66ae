#pragma once

#include <string_view>

namespace Velvane::Desktop::Platform {

// The program's version text, shown in the window title and the log header; "unknown" when the
// build carries none.
std::string_view ProgramVersion() noexcept;

}  // namespace Velvane::Desktop::Platform
