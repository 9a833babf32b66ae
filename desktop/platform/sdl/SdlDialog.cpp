/*
 * Converts the host's message-box description into SDL 2's structures and shows the box, and hands
 * URLs to SDL's opener. The SDL button array and box borrow C strings from data, so they are valid
 * only while data lives, which covers the blocking SDL_ShowMessageBox call.
 */
#include "desktop/platform/sdl/SdlDialog.h"

#include "desktop/platform/sdl/SdlCore.h"
#include "desktop/platform/sdl/detail/SdlInternal.h"

namespace Velvane::Desktop::Platform::Sdl {

bool ShowMessageBox(const MessageBoxData& data, int* buttonID) {
    std::vector<SDL_MessageBoxButtonData> buttons;
    buttons.reserve(data.buttons.size());
    for (const MessageBoxButtonData& button : data.buttons) {
        // c_str() pointers stay valid because data is const and outlives the call; buttons is
        // reserved up front, which fixes its storage before box.buttons takes its address.
        buttons.push_back({button.flags, button.buttonID, button.text.c_str()});
    }
    SDL_MessageBoxData box{};
    box.flags = data.flags;
    box.window = data.window != nullptr ? detail::ToSdl(data.window) : nullptr;
    box.title = data.title.c_str();
    box.message = data.message.c_str();
    box.numbuttons = static_cast<int>(buttons.size());
    box.buttons = buttons.empty() ? nullptr : buttons.data();
    box.colorScheme = nullptr;
    // -1 before the call is the header's "closed without a button" value.
    int chosen = -1;
    // SDL 2 reports failure as a non-zero result and keeps the reason as its error text; buttonID
    // is left unwritten then.
    if (SDL_ShowMessageBox(&box, &chosen) != 0) {
        return false;
    }
    if (buttonID != nullptr) {
        *buttonID = chosen;
    }
    return true;
}

bool OpenURL(const std::string& url) {
    if (url.empty()) {
        // An empty URL never reaches SDL; the result of InvalidParam is returned as this call's
        // result.
        return detail::InvalidParam("url");
    }
    return SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace Velvane::Desktop::Platform::Sdl
