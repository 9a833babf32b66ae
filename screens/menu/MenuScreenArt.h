#pragma once

#include <array>
#include <string_view>

namespace Velvane::Screens {

// The art the main menu and its planets load by name that no clip catalog section names: the
// menu's own pictures in "menu" (beside the screen controls' ones) and the later chapters' planets
// and backgrounds in "menu2". The content generator draws one sprite for each.
struct MenuScreenArt {
    static constexpr std::string_view MenuFolder = "menu";
    static constexpr std::array<std::string_view, 14> MenuSprites{
        "McMenuBackground3",  "McMenuGroundPhone", "McMainMenuLogo",
        "McEnergyIcon",       "McLockIcon",        "McButtonMenuBackground",
        "McChapter1Name",     "McChapter2Name",    "McChapter3Name",
        "McChapter4Name",     "McChapter5Name",    "McRoseForeground",
        "McMenuCircleSpikes", "McSatellite",
    };
    // Of the pictures above, those drawn as scene art (backgrounds, ground, planets' parts) rather
    // than as buttons and icons.
    static constexpr std::array<std::string_view, 6> MenuSceneSprites{
        "McMenuBackground3", "McMenuGroundPhone",  "McMainMenuLogo",
        "McRoseForeground",  "McMenuCircleSpikes", "McSatellite",
    };
    static constexpr std::string_view Menu2Folder = "menu2";
    static constexpr std::array<std::string_view, 14> Menu2Sprites{
        "McChapter4MenuBackground",
        "McChapter5MenuBackground",
        "McPlanet4Background",
        "McChapter4Blur",
        "McPlanet4Spring0",
        "McPlanet4Spring1",
        "McPlanet5Background",
        "McPlanet5Ocean",
        "McPlanet5Foreground",
        "McPlanet5Blur",
        "McHole1",
        "McHole2",
        "McHole3",
        "McHole4",
    };
};

}  // namespace Velvane::Screens
