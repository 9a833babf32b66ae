/*
 * Holds the sound group names in one static table and hands out read-only views of it. Each group
 * accessor returns a span over one array. Groups pairs a name with each of those spans.
 * AllSoundNames merges the groups with the intro sound into a list with no repeats. Everything is
 * read through Get, so the table exists before any caller uses it.
 */
#include "content/tables/Sounds.h"

#include <algorithm>
#include <array>

namespace Velvane::Content {

namespace {

struct Table {
    std::array<std::string, 2> Button{"newClip", "newClip1"};
    std::array<std::string, 1> Sleeping{"sleeping0"};
    std::array<std::string, 2> BackSnot{"newClip", "newClip1"};
    std::array<std::string, 2> Explosion{"explosion0", "explosion1"};
    std::array<std::string, 2> FallDeath{"deathByFall1", "deathByFall2"};
    std::array<std::string, 2> SpikesDeath{"deathBySpikes4", "deathBySpikes5"};
    std::array<std::string, 3> Rope{"rope2", "rope3", "rope5"};
    std::array<std::string, 2> LeapOn{"leapOn1", "newClip"};
    std::array<std::string, 3> LeapOff{"leapOn2", "leapOn3", "newClip1"};
    std::array<std::string, 3> Bonus{"bonus5", "bonus6", "bonus7"};
    std::string Intro = "introPelmora";
    // The spans point into arrays of this same object, which are declared and built before this
    // member; because the table is a static that never moves, they stay valid.
    std::array<Sounds::Group, 10> Groups{{
        {"ButtonSounds", Button},
        {"SleepingSounds", Sleeping},
        {"BackSnotSounds", BackSnot},
        {"ExplosionSounds", Explosion},
        {"FallDeathSounds", FallDeath},
        {"SpikesDeathSounds", SpikesDeath},
        {"RopeSounds", Rope},
        {"LeapOnSounds", LeapOn},
        {"LeapOffSounds", LeapOff},
        {"BonusSounds", Bonus},
    }};
};

// Made on first use, so that callers in other files' static set-up find it ready.
const Table& Get() {
    // Built on the first call, and then shared by every accessor for the process lifetime.
    static const Table table;
    return table;
}

}  // namespace

std::span<const std::string> Sounds::ButtonSounds() {
    return Get().Button;
}

std::span<const std::string> Sounds::SleepingSounds() {
    return Get().Sleeping;
}

std::span<const std::string> Sounds::BackSnotSounds() {
    return Get().BackSnot;
}

std::span<const std::string> Sounds::ExplosionSounds() {
    return Get().Explosion;
}

std::span<const std::string> Sounds::FallDeathSounds() {
    return Get().FallDeath;
}

std::span<const std::string> Sounds::SpikesDeathSounds() {
    return Get().SpikesDeath;
}

std::span<const std::string> Sounds::RopeSounds() {
    return Get().Rope;
}

std::span<const std::string> Sounds::LeapOnSounds() {
    return Get().LeapOn;
}

std::span<const std::string> Sounds::LeapOffSounds() {
    return Get().LeapOff;
}

std::span<const std::string> Sounds::BonusSounds() {
    return Get().Bonus;
}

const std::string& Sounds::IntroSound() {
    return Get().Intro;
}

std::span<const Sounds::Group> Sounds::Groups() {
    return Get().Groups;
}

// A linear search skips names already taken, which is cheap for lists this short. For example,
// "newClip" appears in ButtonSounds, BackSnotSounds and LeapOnSounds but is kept once, at its
// ButtonSounds place. The groups give 18 distinct names; with the intro sound the result holds 19.
std::vector<std::string> Sounds::AllSoundNames() {
    std::vector<std::string> names;
    auto add = [&names](const std::string& name) {
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            names.push_back(name);
        }
    };
    for (const Group& group : Groups()) {
        std::for_each(group.Names.begin(), group.Names.end(), add);
    }
    // Appended after every group name, unless a group already holds the same name.
    add(IntroSound());
    return names;
}

}  // namespace Velvane::Content
