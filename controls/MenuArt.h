#pragma once

#include <array>
#include <string_view>

namespace Velvane::Controls {

// The art of the "menu" folder that the screen controls load by name ("menu/" + name): button
// backgrounds, pressed looks and icons, the white pixel of full-screen layers, and the pieces of the
// level-complete view. The content generator draws one sprite for each, and the frames of each
// clip.
struct MenuArt {
    static constexpr std::string_view Folder = "menu";
    static constexpr std::array<std::string_view, 21> Sprites{"whitePixel",
                                                              "McButtonBackground",
                                                              "McButtonPressed",
                                                              "McButtonBackgroundBig",
                                                              "McButtonPressedBig",
                                                              "McPauseIcon",
                                                              "McRestartIcon",
                                                              "McPlayIcon",
                                                              "McMenuIcon",
                                                              "McSkipIcon",
                                                              "McSoundIcon",
                                                              "McMusicIcon",
                                                              "McDisabledIcon",
                                                              "McBackIcon",
                                                              "McRightPanelBackground",
                                                              "McNextIcon",
                                                              "McLevelComplete",
                                                              "McEnergyBig",
                                                              "McEnergyBigInactive",
                                                              "McHeroHighliteMenu",
                                                              "McImprovedResult"};
    // Frame-by-frame clips: the line drawn under the counted bonuses.
    static constexpr std::array<std::string_view, 1> MovieClips{"McTotalLine"};
};

}  // namespace Velvane::Controls
