#pragma once

#include <array>
#include <string_view>

namespace Velvane::Screens {

// The pictures of a chapter's level grid, all in the "menu" folder ("menu/" + name): the level
// buttons in their three looks, the energy marks of a level's lights, the digits of its number, the
// final level's rose button with its two ornaments, and the bonus chapter's notice. The content
// generator draws one sprite for each.
struct LevelGridArt {
    static constexpr std::string_view Folder = "menu";
    static constexpr std::string_view ItemBackground = "McLevelItemBackground";
    static constexpr std::string_view ItemInactive = "McLevelItemInactive";
    static constexpr std::string_view ItemSelected = "McLevelItemSelected";
    static constexpr std::string_view Energy = "McLevelEnergy";
    static constexpr std::string_view EnergyInactive = "McLevelEnergyInactive";
    // Followed by one digit, 0 to 9.
    static constexpr std::string_view DigitPrefix = "McLevels";
    static constexpr std::string_view RoseButton = "McRoseButton";
    static constexpr std::string_view Ornament = "McVenzel";
    static constexpr std::string_view MoreLevels = "McGetMoreLevelsButton";

    static constexpr std::array<std::string_view, 18> Sprites{
        ItemBackground, ItemInactive, ItemSelected, Energy,      EnergyInactive, "McLevels0",
        "McLevels1",    "McLevels2",  "McLevels3",  "McLevels4", "McLevels5",    "McLevels6",
        "McLevels7",    "McLevels8",  "McLevels9",  RoseButton,  Ornament,       MoreLevels};
};

}  // namespace Velvane::Screens
