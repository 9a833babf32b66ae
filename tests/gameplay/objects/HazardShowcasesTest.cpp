/*
 * Plays sample levels through the fixture's harness and checks that each builds the expected
 * number of hazard or pickup objects and that the hero reaches the exit. CountOf scans the
 * builder's clip list by dynamic type, and PlayToFinish steps the harness while its outcome is
 * still "playing". Each test loads a level, counts its objects, plays it, and then checks game
 * counters, saved stats or the trace.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/FinishView.h"
#include "gameplay/objects/DestroyOnHitClip.h"
#include "gameplay/objects/EnergyBodyClip.h"
#include "gameplay/objects/KaktusBodyClip.h"
#include "gameplay/objects/SimpleSpikesBodyClip.h"
#include "gameplay/objects/SpikesFlowerBodyClip.h"
#include "progress/UserData.h"
#include "saving/PreferenceFile.h"
#include "tests/gameplay/GameplayFixture.h"

namespace Velvane::Gameplay {
namespace {

using Testing::GameplayFixture;
using Testing::SampleLevel;

// The sample levels of spikes (18), breakable blocks (49), light pickups (120) and the flower (36),
// all of chapter index 2: each builds its objects and the hero rolls into the exit.
class HazardShowcasesTest : public GameplayFixture {
protected:
    // Counts clips whose dynamic type is T or a class derived from it, at the moment of the call,
    // so clips already removed from the builder are not counted.
    template <class T>
    int CountOf() {
        int count = 0;
        for (const auto& clip : Builder().Clips()) {
            count += dynamic_cast<T*>(clip.get()) != nullptr ? 1 : 0;
        }
        return count;
    }

    // Plays until the level is scored, at most frames.
    bool PlayToFinish(int frames) {
        // Stops as soon as the outcome leaves "playing", so a failed run ends early and returns
        // false; a level still playing after the given number of frames also returns false.
        for (int i = 0; i < frames && harness.Outcome() == "playing"; ++i) {
            harness.Step();
        }
        return harness.Outcome() == "finished";
    }
};

TEST_F(HazardShowcasesTest, SpikesStandAsideOfTheWayToTheExit) {
    VelvaneGame& game = harness.LoadFile(SampleLevel(18));
    EXPECT_EQ(game.ChapterIndex(), 2);
    EXPECT_EQ(CountOf<SimpleSpikesBodyClip>(), 3);
    for (const auto& clip : Builder().Clips()) {
        if (auto* spikes = dynamic_cast<SimpleSpikesBodyClip*>(clip.get())) {
            EXPECT_EQ(ArtOf(spikes->Clip()), spikes->IsCircle() ? "common/McCircleSpikesViewBlack"
                                                                : "common/McSimpleSpikesViewBlack");
        }
    }
    ASSERT_TRUE(PlayToFinish(900));
    EXPECT_EQ(game.Failures(), 0);
}

TEST_F(HazardShowcasesTest, TheHeroAndAFallingStoneBreakABlockEach) {
    // The stat is read before loading and compared as a difference, so counts stored by earlier
    // play do not matter; a missing key reads as 0.
    const int before = harness.Progress().ProgressFile().GetInt(UserData::StatBlocksDestroyed, 0);
    harness.LoadFile(SampleLevel(49));
    EXPECT_EQ(CountOf<DestroyOnHitClip>(), 2);
    ASSERT_TRUE(PlayToFinish(1200));
    // A broken block leaves the builder's clip list, so a count of 0 after play means both were
    // destroyed.
    EXPECT_EQ(CountOf<DestroyOnHitClip>(), 0) << "both broke and went";
    EXPECT_EQ(harness.Progress().ProgressFile().GetInt(UserData::StatBlocksDestroyed, 0) - before, 2);
}

TEST_F(HazardShowcasesTest, ThreePickupsOnTheWayScoreThreeStars) {
    VelvaneGame& game = harness.LoadFile(SampleLevel(120));
    EXPECT_EQ(CountOf<EnergyBodyClip>(), 3);
    ASSERT_TRUE(PlayToFinish(900));
    // The game's score and the finish view's shown stars are checked separately.
    EXPECT_EQ(game.Stars(), 3);
    EXPECT_EQ(game.FinishView()->Stars(), 3);
}

TEST_F(HazardShowcasesTest, TheFlowerWatchesTheHeroRollIntoTheExit) {
    VelvaneGame& game = harness.LoadFile(SampleLevel(36));
    EXPECT_EQ(CountOf<SpikesFlowerBodyClip>(), 1);
    EXPECT_EQ(CountOf<KaktusBodyClip>(), 1);
    ASSERT_TRUE(PlayToFinish(900));
    EXPECT_EQ(game.Failures(), 0);
    // Any "Cannot find" line recorded during load or play fails the test.
    for (const std::string& line : trace) {
        EXPECT_EQ(line.find("Cannot find"), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace Velvane::Gameplay
