#pragma once

#include <string>
#include <string_view>

namespace Velvane::Gameplay {

// The names of the achievements the game awards (XBoxUtil::AwardAchievement).
class Achievements {
public:
    Achievements() = delete;

    // The hero: fast along the ground; very fast in free flight.
    static constexpr std::string_view Speedy = "speedy";
    static constexpr std::string_view MightyBird = "mighty_bird";
    // The level exit: a level finished within 5 s; within 10 s with three stars.
    static constexpr std::string_view RushHour = "rush_hour";
    static constexpr std::string_view FastPerfect = "fast_perfect";
    // The progress store: 180 and 300 stars in all.
    static constexpr std::string_view BlueLantern = "blue_lantern";
    static constexpr std::string_view Sunrise = "sunrise";
    // The ending's rose saved.
    static constexpr std::string_view LittlePrince = "little_prince";
    // Six tentacles holding the hero at once.
    static constexpr std::string_view Spider = "spider";
    // Every level of a chapter with three stars; {0} is the chapter number, 1 to 7.
    static constexpr std::string_view ChapterPerfectFormat = "chapter{0}_perfect";

    // The chapter-perfect name of chapter index chapter (0 to 6): "chapter1_perfect" for 0.
    static std::string GetChapterPerfect(int chapter);
};

}  // namespace Velvane::Gameplay
