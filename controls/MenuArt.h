#pragma once

#include <array>
#include <string_view>

namespace Velvane::Controls {

// The art of the "menu" folder that the screen controls load by name ("menu/" + name): button
// backgrounds, pressed looks and icons, and the white pixel of full-screen layers. The content
// generator draws one sprite for each.
struct MenuArt {
    static constexpr std::string_view Folder = "menu";
    static constexpr std::array<std::string_view, 16> Sprites{
        "whitePixel",         "McButtonBackground",  "McButtonPressed",    "McButtonBackgroundBig",
        "McButtonPressedBig", "McPauseIcon",         "McRestartIcon",      "McPlayIcon",
        "McMenuIcon",         "McSkipIcon",          "McSoundIcon",        "McMusicIcon",
        "McDisabledIcon",     "McBackIcon",          "McRightPanelBackground", "McNextIcon"};
};

}  // namespace Velvane::Controls
