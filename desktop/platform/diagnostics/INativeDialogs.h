#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Velvane::Desktop::Platform::Diagnostics {

// One button of a message box.
struct MessageBoxButton {
    std::int32_t Id = 0;  // what the box returns when this button is chosen
    std::string Text;
    std::uint32_t Flags = 0;  // bit 1: chosen by Return, bit 2: chosen by Escape

    bool operator==(const MessageBoxButton&) const = default;
};

// The two operating-system services the failure report needs. The SDL adapter implements them
// over SDL_ShowMessageBox and SDL_OpenURL; tests use a fake.
class INativeDialogs {
public:
    virtual ~INativeDialogs() = default;

    // Shows a modal message box without a parent window and without a colour scheme, blocking until
    // the player answers, and returns the chosen button's id; nullopt when the box could not be
    // shown. Texts are UTF-8; the message is wrapped already.
    virtual std::optional<std::int32_t> ShowMessageBox(std::uint32_t flags, std::string_view title,
                                                       std::string_view message,
                                                       std::span<const MessageBoxButton> buttons) = 0;

    // Asks the system to open the URL; whether it did is not reported.
    virtual void OpenUrl(std::string_view url) = 0;
};

// Shows nothing: the state before a platform is installed. Every box counts as "could not show".
class NullNativeDialogs final : public INativeDialogs {
public:
    std::optional<std::int32_t> ShowMessageBox(std::uint32_t, std::string_view, std::string_view,
                                               std::span<const MessageBoxButton>) override {
        return std::nullopt;
    }
    void OpenUrl(std::string_view) override {}
};

}  // namespace Velvane::Desktop::Platform::Diagnostics
