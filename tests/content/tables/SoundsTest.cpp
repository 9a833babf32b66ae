/*
 * Tests the sound tables: each named group's accessor lists its effect names, and the group table
 * holds those groups in the same order and shares each accessor's own storage. AllSoundNames must
 * give every name once, in order of first appearance across the groups, with the intro sound last.
 */
#include <gtest/gtest.h>

#include "content/tables/Sounds.h"

namespace Velvane::Content {
namespace {

using Names = std::vector<std::string>;

// Copies a span into a vector so that gtest can compare it with the expected names and print it.
Names Of(std::span<const std::string> names) {
    return Names(names.begin(), names.end());
}

TEST(SoundsTest, GroupsHoldTheirEffects) {
    struct Case {
        std::span<const std::string> (*Group)();
        std::string_view Name;
        Names Sounds;
    } cases[] = {
        {&Sounds::ButtonSounds, "ButtonSounds", {"newClip", "newClip1"}},
        {&Sounds::SleepingSounds, "SleepingSounds", {"sleeping0"}},
        {&Sounds::BackSnotSounds, "BackSnotSounds", {"newClip", "newClip1"}},
        {&Sounds::ExplosionSounds, "ExplosionSounds", {"explosion0", "explosion1"}},
        {&Sounds::FallDeathSounds, "FallDeathSounds", {"deathByFall1", "deathByFall2"}},
        {&Sounds::SpikesDeathSounds, "SpikesDeathSounds", {"deathBySpikes4", "deathBySpikes5"}},
        {&Sounds::RopeSounds, "RopeSounds", {"rope2", "rope3", "rope5"}},
        {&Sounds::LeapOnSounds, "LeapOnSounds", {"leapOn1", "newClip"}},
        {&Sounds::LeapOffSounds, "LeapOffSounds", {"leapOn2", "leapOn3", "newClip1"}},
        {&Sounds::BonusSounds, "BonusSounds", {"bonus5", "bonus6", "bonus7"}},
    };
    // The group table must have exactly one entry per case, in the order of the cases.
    ASSERT_EQ(Sounds::Groups().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Of(c.Group()), c.Sounds);
        EXPECT_EQ(Sounds::Groups()[i].Name, c.Name);
        // Equal data pointers show that the group table refers to the accessor's own array rather
        // than to a copy.
        EXPECT_EQ(Sounds::Groups()[i].Names.data(), c.Group().data());
    }
    EXPECT_EQ(Sounds::IntroSound(), "introPelmora");
}

TEST(SoundsTest, AllSoundNamesListsEveryEffectOnceWithTheIntro) {
    // Names shared by several groups, such as "newClip", appear only where first met: the button
    // group's "newClip" and "newClip1" are not listed again for the back-snot or leap groups.
    EXPECT_EQ(Sounds::AllSoundNames(),
              (Names{"newClip", "newClip1", "sleeping0", "explosion0", "explosion1", "deathByFall1",
                     "deathByFall2", "deathBySpikes4", "deathBySpikes5", "rope2", "rope3", "rope5", "leapOn1",
                     "leapOn2", "leapOn3", "bonus5", "bonus6", "bonus7", "introPelmora"}));
}

}  // namespace
}  // namespace Velvane::Content
