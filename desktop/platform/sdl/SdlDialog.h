#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Velvane::Desktop::Platform::Sdl {

struct Window;

// Message box flags and button flags, with SDL 3's values.
inline constexpr std::uint32_t MessageBoxError = 0x10;
inline constexpr std::uint32_t MessageBoxWarning = 0x20;
inline constexpr std::uint32_t MessageBoxInformation = 0x40;
inline constexpr std::uint32_t MessageBoxButtonsLeftToRight = 0x80;
inline constexpr std::uint32_t MessageBoxButtonReturnKeyDefault = 0x1;
inline constexpr std::uint32_t MessageBoxButtonEscapeKeyDefault = 0x2;

struct MessageBoxButtonData {
    std::uint32_t flags = 0;
    int buttonID = 0;
    std::string text;  // UTF-8
};

struct MessageBoxData {
    std::uint32_t flags = 0;
    Window* window = nullptr;  // none: the box has no parent
    std::string title;
    std::string message;
    std::vector<MessageBoxButtonData> buttons;
};

// Shows a modal message box and waits for the answer: the id of the chosen button (-1 when the box
// was closed without one). False when no box could be shown.
bool ShowMessageBox(const MessageBoxData& data, int* buttonID);

// Asks the system to open a URL ("file:///...", "https://...") with the program it chooses; true
// once the request was handed over.
bool OpenURL(const std::string& url);

}  // namespace Velvane::Desktop::Platform::Sdl
