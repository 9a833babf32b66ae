#pragma once

#include "desktop/platform/diagnostics/INativeDialogs.h"

namespace Velvane::Desktop::Platform::Sdl {

// The failure report's message box and URL opener, through SDL.
class SdlNativeDialogs final : public Diagnostics::INativeDialogs {
public:
    std::optional<std::int32_t> ShowMessageBox(
        std::uint32_t flags, std::string_view title, std::string_view message,
        std::span<const Diagnostics::MessageBoxButton> buttons) override;
    void OpenUrl(std::string_view url) override;
};

}  // namespace Velvane::Desktop::Platform::Sdl
