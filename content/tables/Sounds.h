#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Velvane::Content {

// The game's groups of sound effects: a caller plays one name of a group, drawn at random by the
// sound manager, at its own volume.
class Sounds {
public:
    Sounds() = delete;

    // A group by its name, for tools and tests that walk them all.
    struct Group {
        std::string_view Name;
        std::span<const std::string> Names;
    };

    static std::span<const std::string> ButtonSounds();
    static std::span<const std::string> SleepingSounds();
    static std::span<const std::string> BackSnotSounds();
    static std::span<const std::string> ExplosionSounds();
    static std::span<const std::string> FallDeathSounds();
    static std::span<const std::string> SpikesDeathSounds();
    static std::span<const std::string> RopeSounds();
    static std::span<const std::string> LeapOnSounds();
    static std::span<const std::string> LeapOffSounds();
    static std::span<const std::string> BonusSounds();
    // The splash's start sound.
    static const std::string& IntroSound();

    // The ten groups above, in that order.
    static std::span<const Group> Groups();
    // Every sound name of the groups and the intro sound, each once, in the order they first
    // appear above, so that sample content can hold a sound for each.
    static std::vector<std::string> AllSoundNames();
};

}  // namespace Velvane::Content
