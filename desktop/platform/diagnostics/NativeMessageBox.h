#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "desktop/platform/diagnostics/INativeDialogs.h"

namespace Velvane::Desktop::Platform::Diagnostics {

// A message box of the operating system, with the message wrapped to lines a box can show.
class NativeMessageBox {
public:
    using Button = MessageBoxButton;

    static constexpr std::uint32_t ErrorFlag = 0x10;
    static constexpr std::uint32_t ReturnKeyDefault = 1;
    static constexpr std::uint32_t EscapeKeyDefault = 2;
    // Longest line of a wrapped message, in UTF-16 code units.
    static constexpr std::size_t MaxLineLength = 80;

    NativeMessageBox() = delete;

    // The chosen button's id, or fallbackId when the box could not be shown.
    static std::int32_t Show(INativeDialogs& dialogs, std::uint32_t flags, std::string_view title,
                             std::string_view message, std::int32_t fallbackId,
                             std::span<const Button> buttons);

    // Every line break made one line feed, then each line longer than 80 characters broken at the
    // last blank among its first 81 (the blank dropped), or cut at 80 (79 when that would split a
    // surrogate pair) when there is none past the first character. Characters count in UTF-16
    // code units.
    static std::string WrapMessage(std::string_view message);
};

}  // namespace Velvane::Desktop::Platform::Diagnostics
