/*
 * Tests AnimationPlayer, the play head an AnimationNode advances by elapsed time × frame rate ×
 * speed. The head runs from MinFrame to MaxFrame, which is the end frame less 0.0001 so that its
 * whole part is still a real frame. Passing an end either wraps by the range's length when repeat
 * is on or stops there when it is off, and raises the clip's end event once. Further tests cover
 * the frame rate source, the range setters, non-finite and huge values, empty ranges, the game's
 * configured rate and syncing to a parent clip.
 */
#include "engine/visual/animation/AnimationPlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/visual/animation/AnimationNode.h"
#include "tests/engine/visual/FrameClipFixtures.h"
#include "tests/engine/visual/animation/AnimationFixtures.h"

namespace Pelmora2D::Visual::Animation {
namespace {

using Testing::Settings;
using Testing::Track;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class AnimationPlayerTest : public ::testing::Test {
protected:
    // Counts end events so each test can check how often an end was passed.
    AnimationPlayerTest() { clip->EndEvent().AddListener(Action([this] { ++ends; })); }

    std::shared_ptr<AnimationNode> clip = Node::Create<AnimationNode>(Track(10, {"a"}));
    AnimationPlayer& player = clip->Player();
    int ends = 0;
};

TEST_F(AnimationPlayerTest, StartsAtFrameZeroWithTheConfiguredRateAndTheEndJustBelowTheFrameCount) {
    EXPECT_EQ(player.CurrentFrame(), 0);
    EXPECT_EQ(player.MinFrame(), 0);
    // Ten frames give a MaxFrame of 9.9999.
    EXPECT_EQ(player.MaxFrame(), 10.0f - 0.0001f);
    EXPECT_EQ(player.FrameRate(), 30);
    EXPECT_EQ(player.Speed(), 1);
    EXPECT_TRUE(player.Repeat());
    EXPECT_FALSE(player.Rewind());
    EXPECT_FALSE(player.Stoped());
    EXPECT_FALSE(player.SyncToParent());
}

TEST_F(AnimationPlayerTest, WrapsWithThePeriodOfThePlayableRangeAndRaisesTheEndOnce) {
    // 0.333 s at 30 frames a second is 9.99 frames, just short of the end.
    player.Update(0.333f);
    EXPECT_NEAR(player.CurrentFrame(), 9.99f, 1e-4f);
    EXPECT_EQ(ends, 0);
    const float before = player.CurrentFrame();
    player.Update(1.0f / 30);
    // One more frame takes the head to 10.99, past 9.9999; wrapping subtracts the period of
    // 9.9999, leaving about 0.99.
    EXPECT_FLOAT_EQ(player.CurrentFrame(), before + 1 - player.MaxFrame());
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(player.Stoped());
    player.Update(1.0f / 30);
    EXPECT_EQ(ends, 1);
}

TEST_F(AnimationPlayerTest, WithoutRepeatTheHeadStopsAtTheLastPlayablePosition) {
    player.SetRepeat(false);
    player.Update(0.5f);  // 15 frames
    // Fifteen frames pass the end. Without repeat the head clamps to 9.9999, stops and raises the
    // end once, and further updates change nothing.
    EXPECT_EQ(player.CurrentFrame(), player.MaxFrame());
    EXPECT_TRUE(player.Stoped());
    EXPECT_EQ(ends, 1);
    player.Update(0.5f);
    EXPECT_EQ(player.CurrentFrame(), player.MaxFrame());
    EXPECT_EQ(ends, 1);
}

TEST_F(AnimationPlayerTest, RewindPlaysDownToTheFirstFrameThenWrapsOrClamps) {
    player.SetCurrentFrame(2);
    player.SetRewind(true);
    player.Update(1.0f / 30);
    EXPECT_FLOAT_EQ(player.CurrentFrame(), 1);
    EXPECT_EQ(ends, 0);
    player.Update(1.5f / 30);  // passes frame 0 by half a frame
    // From 1, going down 1.5 frames lands at -0.5; wrapping adds the period, giving 9.9999 - 0.5.
    EXPECT_FLOAT_EQ(player.CurrentFrame(), player.MaxFrame() - 0.5f);
    EXPECT_EQ(ends, 1);

    player.SetRepeat(false);
    // Without repeat, one frame down from 0.5 clamps at 0 and stops.
    player.SetCurrentFrame(0.5f);
    player.Update(1.0f / 30);
    EXPECT_EQ(player.CurrentFrame(), 0);
    EXPECT_TRUE(player.Stoped());
    EXPECT_EQ(ends, 2);
}

TEST_F(AnimationPlayerTest, SpeedScalesTheStepAndAStoppedPlayerStandsStill) {
    player.SetSpeed(2.5f);
    player.Update(0.1f);
    // 0.1 s × 30 × 2.5 = 7.5 frames.
    EXPECT_FLOAT_EQ(player.CurrentFrame(), 7.5f);
    player.SetStoped(true);
    player.Update(0.1f);
    EXPECT_FLOAT_EQ(player.CurrentFrame(), 7.5f);
}

TEST_F(AnimationPlayerTest, FrameRateIsCopiedWhenThePlayerIsMade) {
    // The source is read when the player is made, so clearing it afterwards leaves 60 on this clip
    // while the configured rate is back to 30. At 60, 0.05 s is 3 frames.
    AnimationPlayer::SetFrameRateSource([] { return 60.0f; });
    auto fast = Node::Create<AnimationNode>(Track(10, {"a"}));
    AnimationPlayer::SetFrameRateSource(nullptr);
    EXPECT_EQ(fast->Player().FrameRate(), 60);
    EXPECT_EQ(AnimationPlayer::ConfiguredFrameRate(), 30);
    fast->Player().Update(0.05f);
    EXPECT_FLOAT_EQ(fast->CurrentFrame(), 3);
}

TEST_F(AnimationPlayerTest, MinAndMaxFrameSettersKeepTheHeadAndTheRangeValid) {
    player.SetMinFrame(3);
    EXPECT_EQ(player.CurrentFrame(), 3);  // moved up to the new start
    // SetMaxFrame stores the value less 0.0001, and lowering it below the head pulls the head down
    // to the new end.
    player.SetMaxFrame(5);
    EXPECT_EQ(player.MaxFrame(), 5 - 0.0001f);
    player.SetCurrentFrame(4.5f);
    player.SetMaxFrame(4);
    EXPECT_EQ(player.CurrentFrame(), 4 - 0.0001f);  // pulled down to the new end

    // Out-of-range values are clamped: the start to 0, the end to the frame count, and an end of 0
    // up to 1, so at least one frame stays playable.
    player.SetMinFrame(-3);
    EXPECT_EQ(player.MinFrame(), 0);
    player.SetMaxFrame(50);
    EXPECT_EQ(player.MaxFrame(), 10 - 0.0001f);
    player.SetMaxFrame(0);
    EXPECT_EQ(player.MaxFrame(), 1 - 0.0001f);

    // Raising the start past the end raises the end with it, keeping whole(MaxFrame) a frame.
    player.SetMaxFrame(3);
    // A start of 20 is clamped to the last frame, 9, and the end follows it to 9.9999.
    player.SetMinFrame(20);
    EXPECT_EQ(player.MinFrame(), 9);
    EXPECT_EQ(player.MaxFrame(), 9 + 1 - 0.0001f);
    EXPECT_EQ(std::trunc(player.MaxFrame()), 9);
}

// Any play head the setter receives ends finite, within the playable range, in one step.
TEST_F(AnimationPlayerTest, EveryPlayHeadLandsInRange) {
    // Each case moves the head from 4 with repeat on or off, and gives the expected head, or NaN
    // to accept any head in range, and whether the player stops.
    struct Case {
        float value;
        bool repeat;
        float expected;  // NaN: anywhere in range
        bool stops;
    };
    // NaN goes to 0 without stopping. Infinities go to 0 with repeat, and without it clamp to the
    // nearer end and stop. Huge finite values wrap somewhere in range. 25.5 wraps twice, to 25.5 -
    // 2 × 9.9999.
    const Case cases[] = {
        {kNaN, true, 0, false},        {kNaN, false, 0, false},
        {kInf, true, 0, false},        {-kInf, true, 0, false},
        {kInf, false, 10 - 0.0001f, true}, {-kInf, false, 0, true},
        {1e30f, true, kNaN, false},    {-1e30f, true, kNaN, false},
        {3e38f, false, 10 - 0.0001f, true}, {25.5f, true, 25.5f - 2 * (10 - 0.0001f), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << c.value << " repeat " << c.repeat);
        auto node = Node::Create<AnimationNode>(Track(10, {"a"}));
        AnimationPlayer& p = node->Player();
        p.SetCurrentFrame(4);
        p.SetRepeat(c.repeat);
        p.SetCurrentFrame(c.value);
        EXPECT_TRUE(std::isfinite(p.CurrentFrame()));
        EXPECT_GE(p.CurrentFrame(), p.MinFrame());
        EXPECT_LE(p.CurrentFrame(), p.MaxFrame());
        if (!std::isnan(c.expected)) {
            EXPECT_FLOAT_EQ(p.CurrentFrame(), c.expected);
        }
        EXPECT_EQ(p.Stoped(), c.stops);
    }
}

TEST_F(AnimationPlayerTest, HugeAndNonFiniteStepsNeitherHangNorLeaveTheRange) {
    // A step of 1e30 seconds wraps back into the range and counts a single end.
    player.Update(1e30f);
    EXPECT_TRUE(std::isfinite(player.CurrentFrame()));
    EXPECT_LE(player.CurrentFrame(), player.MaxFrame());
    EXPECT_EQ(ends, 1);  // one passing, however far

    player.SetCurrentFrame(5);
    // A NaN step puts the head at 0 without an end, an infinite step puts it at 0 and counts an
    // end, and a NaN speed also leaves the head at 0.
    player.Update(kNaN);
    EXPECT_EQ(player.CurrentFrame(), 0);
    EXPECT_EQ(ends, 1);  // not a number passes nothing

    player.SetCurrentFrame(5);
    player.Update(kInf);
    EXPECT_EQ(player.CurrentFrame(), 0);
    EXPECT_EQ(ends, 2);

    player.SetCurrentFrame(5);
    player.SetSpeed(kNaN);
    player.Update(0.1f);
    EXPECT_EQ(player.CurrentFrame(), 0);
}

TEST_F(AnimationPlayerTest, RangesWithoutAPositivePeriodDoNotHang) {
    // The end set below the start.
    player.SetMinFrame(5);
    // An end of 2 below a start of 5 leaves no positive period, so the head set to 7 is put on the
    // start and updates keep it there.
    player.SetMaxFrame(2);
    player.SetCurrentFrame(7);
    EXPECT_EQ(player.CurrentFrame(), player.MinFrame());
    player.Update(0.5f);
    EXPECT_EQ(player.CurrentFrame(), player.MinFrame());

    // A clip without frames.
    auto empty = Node::Create<AnimationNode>(Testing::MakeData({}));
    // With no frames the head stays at 0 whatever is asked of it.
    empty->GotoAndPlay(3);
    EXPECT_EQ(empty->CurrentFrame(), 0);
    empty->Player().Update(1);
    EXPECT_EQ(empty->CurrentFrame(), 0);
}

TEST(AnimationPlayerGameTest, TheGameConfigurationGivesTheFrameRate) {
    Testing::ConfiguredGame configured;
    // The rate is set before the clip is made, and the player uses it: 0.25 s at 12 is 3 frames.
    configured.game.Config().AnimationFrameRate = 12;
    auto clip = Node::Create<AnimationNode>(Track(10, {"a"}));
    EXPECT_EQ(clip->Player().FrameRate(), 12);
    clip->Player().Update(0.25f);
    EXPECT_EQ(clip->CurrentFrame(), 3);
}

TEST(AnimationPlayerSyncTest, AChildSyncedToItsParentCopiesThePlayHead) {
    auto parent = Node::Create<AnimationNode>(Track(10, {"inner"}));
    auto childData = Track(10, {"x"});
    // The setting is trimmed and matched without regard to case.
    childData->Config = Settings({{"syncToParent", " TRUE "}});
    auto child = Node::Create<AnimationNode>(childData);
    EXPECT_TRUE(child->Player().SyncToParent());
    child->Player().Update(0.1f);  // no animated parent yet: plays on its own
    EXPECT_FLOAT_EQ(child->CurrentFrame(), 3);

    // Once under an animated parent, the child's update copies the parent's head of 6.5 instead of
    // stepping on its own.
    parent->AddChild("inner", child);
    parent->GotoAndStop(6.5f);
    child->Player().Update(0.1f);
    EXPECT_EQ(child->CurrentFrame(), 6.5f);
}

TEST(AnimationPlayerSyncTest, ABadSyncSettingFailsWhenTheClipIsMade) {
    auto data = Track(2, {"x"});
    data->Config = Settings({{"syncToParent", "yes"}});
    // A sync value other than true or false fails when the clip is constructed, not later on
    // update.
    EXPECT_THROW(Node::Create<AnimationNode>(data), FormatException);
}

}  // namespace
}  // namespace Pelmora2D::Visual::Animation
