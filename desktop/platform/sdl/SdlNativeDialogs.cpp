/*
 * Adapts INativeDialogs to the SDL wrapper. It copies the title, message and buttons into a
 * MessageBoxData for Sdl::ShowMessageBox, and passes URLs on to Sdl::OpenURL.
 */
#include "desktop/platform/sdl/SdlNativeDialogs.h"

#include "desktop/platform/sdl/SdlDialog.h"

namespace Velvane::Desktop::Platform::Sdl {

std::optional<std::int32_t> SdlNativeDialogs::ShowMessageBox(
    std::uint32_t flags, std::string_view title, std::string_view message,
    std::span<const Diagnostics::MessageBoxButton> buttons) {
    MessageBoxData data;
    data.flags = flags;
    data.title = std::string(title);
    data.message = std::string(message);
    for (const Diagnostics::MessageBoxButton& button : buttons) {
        data.buttons.push_back({button.Flags, button.Id, button.Text});
    }
    // When the box cannot be shown the result is nullopt; otherwise it is the id of the chosen
    // button.
    int chosen = -1;
    if (!Sdl::ShowMessageBox(data, &chosen)) {
        return std::nullopt;
    }
    return chosen;
}

void SdlNativeDialogs::OpenUrl(std::string_view url) {
    Sdl::OpenURL(std::string(url));
}

}  // namespace Velvane::Desktop::Platform::Sdl
