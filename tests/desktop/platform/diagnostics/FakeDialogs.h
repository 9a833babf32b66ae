/*
 * Test double for INativeDialogs that the crash reporting tests hand to CrashDialog and
 * NativeMessageBox. Each ShowMessageBox call is copied into Boxes, then WhileShowing runs, then
 * Answer is returned. OpenUrl appends to OpenedUrls.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/platform/diagnostics/INativeDialogs.h"

namespace Velvane::Testing {

// Records the boxes asked for and answers with a chosen button (nullopt: the box cannot show).
class FakeDialogs final : public Desktop::Platform::Diagnostics::INativeDialogs {
public:
    struct Box {
        std::uint32_t Flags;
        std::string Title;
        std::string Message;
        std::vector<Desktop::Platform::Diagnostics::MessageBoxButton> Buttons;
    };

    std::optional<std::int32_t> Answer = 0;
    std::function<void()> WhileShowing;
    std::vector<Box> Boxes;
    std::vector<std::string> OpenedUrls;

    std::optional<std::int32_t> ShowMessageBox(
        std::uint32_t flags, std::string_view title, std::string_view message,
        std::span<const Desktop::Platform::Diagnostics::MessageBoxButton> buttons) override {
        // Copies the title, message and buttons, because the views and the span only refer to the
        // caller's data.
        Boxes.push_back({flags, std::string(title), std::string(message), {buttons.begin(), buttons.end()}});
        // Runs after the box is recorded, so a test can re-enter the reporter as if the box were
        // still on screen.
        if (WhileShowing) {
            WhileShowing();
        }
        return Answer;
    }
    void OpenUrl(std::string_view url) override { OpenedUrls.emplace_back(url); }
};

}  // namespace Velvane::Testing
