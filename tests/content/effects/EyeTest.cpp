#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "content/effects/RandomAnimationEye.h"
#include "engine/visual/MovieClip.h"
#include "engine/visual/Sprite.h"
#include "tests/content/effects/EffectsFixture.h"

namespace Velvane::Content::Effects {
namespace {

using Pelmora2D::Vector2;
using Pelmora2D::Visual::MovieClip;
using Pelmora2D::Visual::Node;
using Pelmora2D::Visual::NodePtr;
using Testing::FakePlayScreen;
using Testing::GameContentEffectsFixture;

// An eye with a table of the test's choosing that records the animations it starts.
class TableEye : public RandomAnimationEye {
public:
    TableEye(IPlayScreen* game, std::vector<EyeAnimation> table)
        : RandomAnimationEye(game), table_(std::move(table)) {}

    std::span<const EyeAnimation> Animations() const override { return table_; }

    std::vector<std::string> started;

protected:
    void OnAnimation(const EyeAnimation& animation) override {
        started.push_back(animation.EyeName.value_or("") + "|" + animation.EyeBallName.value_or(""));
    }

private:
    std::vector<EyeAnimation> table_;
};

class EyeTest : public GameContentEffectsFixture {
protected:
    // The owner's node update, as the creature that holds the eye runs it.
    static void Run(Node& eye, int frames) {
        for (int i = 0; i < frames; ++i) {
            eye.UpdateNode(FrameTime);
        }
    }

    static std::string ArtOf(const NodePtr& node) {
        if (auto clip = std::dynamic_pointer_cast<MovieClip>(node)) {
            return clip->SourceData()->Name;
        }
        if (auto sprite = std::dynamic_pointer_cast<Pelmora2D::Visual::Sprite>(node)) {
            return sprite->Data()->Name;
        }
        return "(node)";
    }
};

TEST_F(EyeTest, TheRestingEyeIsTheCommonEyeWithItsEyeBallAboveIt) {
    auto eye = Node::Create<RandomAnimationEye>(nullptr);
    EXPECT_EQ(ArtOf(eye->DefaultEye()), "common/McEye");
    EXPECT_EQ(ArtOf(eye->DefaultEyeBall()), "common/McEyeBall");
    ASSERT_EQ(eye->Children().Count(), 1u);
    EXPECT_EQ(eye->Children()[0], eye->EyeContainer());
    EXPECT_EQ(eye->EyeBallContainer(), eye->EyeContainer());  // no mask
    const auto& parts = eye->EyeContainer()->Children();
    ASSERT_EQ(parts.Count(), 2u);
    EXPECT_EQ(parts[0], eye->DefaultEye());
    EXPECT_EQ(parts[1], eye->DefaultEyeBall());
    EXPECT_FALSE(eye->Updating());  // its owner updates it
    EXPECT_EQ(eye->ViewRadius(), 7);
    EXPECT_EQ(eye->EyeStep(), 0.5f);
}

// The "Black" variants in the black and white looks and chapter index 6, never without a play screen.
TEST_F(EyeTest, BlackVariantsByTheLevelsLook) {
    struct Case {
        int chapter;  // -1: no play screen
        bool black;
    };
    const Case cases[] = {{-1, false}, {0, false}, {1, true},  {2, false},
                          {3, true},   {4, false}, {5, false}, {6, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chapter);
        FakePlayScreen game(c.chapter);
        auto eye = Node::Create<RandomAnimationEye>(c.chapter < 0 ? nullptr : &game);
        EXPECT_EQ(eye->BlackEye(), c.black);
        EXPECT_EQ(eye->ProcessName("McEyeBlink"), c.black ? "McEyeBlinkBlack" : "McEyeBlink");
        EXPECT_EQ(eye->IsWhite(), c.chapter == 3);
    }
}

// The five animations every random eye draws from, with their locks.
TEST_F(EyeTest, TheDefaultTableHoldsTheFiveAnimationsWithTheirLocks) {
    struct Row {
        const char* eye;
        bool lockX;
        bool lockY;
    };
    const Row rows[] = {
        {"McEyeSmile", false, true}, {"McEyeBlink", false, false}, {"McEyeBlinkOneTime", false, true},
        {"McEyeWink", false, true},  {"McEyeAngry", false, false},
    };
    FakePlayScreen game;
    auto eye = Node::Create<RandomAnimationEye>(&game);
    const std::span<const EyeAnimation> table = eye->Animations();
    ASSERT_EQ(table.size(), std::size(rows));
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(rows[i].eye);
        EXPECT_EQ(table[i].EyeName, std::optional<std::string>(rows[i].eye));
        EXPECT_EQ(table[i].EyeBallName, std::nullopt);
        EXPECT_EQ(table[i].LockX, rows[i].lockX);
        EXPECT_EQ(table[i].LockY, rows[i].lockY);
    }
}

// From seed 0: the first delay is 3 + 7 r; then one of the five default animations plays until its
// clip ends, and the next delay starts from that end.
TEST_F(EyeTest, ARandomAnimationPlaysAfterItsDelayAndTheNextDelayStartsAtItsEnd) {
    FakePlayScreen game;
    auto eye = Node::Create<RandomAnimationEye>(&game);
    int ends = 0;
    eye->AnimationEndEvent().AddListener([&ends] { ++ends; });
    ASSERT_EQ(eye->Tweener().Count(), 1u);
    int frames = 0;
    while (!eye->Playing() && frames < 700) {
        eye->UpdateNode(FrameTime);
        ++frames;
    }
    ASSERT_TRUE(eye->Playing());
    EXPECT_EQ(frames, 486);  // 3 + 7 r seconds, about 8.1 from seed 0, at 60 updates a second
    EXPECT_EQ(ArtOf(eye->EyeClip()), "common/McEyeAngry");
    EXPECT_EQ(eye->AnimatedClip(), eye->EyeClip());
    EXPECT_EQ(eye->Tweener().Count(), 0u);
    while (eye->Playing() && frames < 1000) {
        eye->UpdateNode(FrameTime);
        ++frames;
    }
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(eye->EyeClip(), eye->DefaultEye());
    EXPECT_EQ(eye->Tweener().Count(), 1u);
}

// Random picks are ignored while a forced animation plays: nothing new starts, and the idle delay
// restarts only after the forced animation finishes.
TEST_F(EyeTest, ARandomDrawDuringAForcedAnimationIsDropped) {
    FakePlayScreen game;
    // A long animation: the sleeping eye.
    auto eye =
        Node::Create<TableEye>(&game, std::vector<EyeAnimation>{{"McEyeBlink", std::nullopt, false, false}});
    Run(*eye, 5);
    eye->PlayAnimation({"McEyeSleep", std::nullopt, false, false}, true);
    auto sleep = std::dynamic_pointer_cast<MovieClip>(eye->EyeClip());
    ASSERT_TRUE(sleep);
    sleep->SetSpeed(0.01f);  // far longer than the delay
    Run(*eye, 700);
    EXPECT_TRUE(eye->Playing());
    EXPECT_EQ(eye->started, (std::vector<std::string>{"McEyeSleep|"}));
    EXPECT_EQ(eye->Tweener().Count(), 0u);
    sleep->SetSpeed(100);
    Run(*eye, 2);
    EXPECT_FALSE(eye->Playing());
    EXPECT_EQ(eye->Tweener().Count(), 1u);
}

// An animation with only an eyeball clip keeps the resting eye and ends when the eyeball's clip ends.
// With an empty table no delay is ever started: neither at construction nor when an animation ends.
TEST_F(EyeTest, AnEyeBallOnlyAnimationEndsWithItsEyeBallClip) {
    FakePlayScreen game;
    auto eye = Node::Create<TableEye>(&game, std::vector<EyeAnimation>{});
    EXPECT_EQ(eye->Tweener().Count(), 0u);
    eye->PlayAnimation({std::nullopt, "McEyeBallHit", true, false}, false);
    EXPECT_EQ(eye->EyeClip(), eye->DefaultEye());
    EXPECT_EQ(ArtOf(eye->EyeBallClip()), "common/McEyeBallHit");
    EXPECT_EQ(eye->AnimatedClip(), eye->EyeBallClip());
    eye->SetLookAngle(0);
    eye->SetLookAmount(1);
    eye->SetLookDirty(true);
    Run(*eye, 1);
    EXPECT_EQ(eye->EyeBallClip()->Position(), (Vector2{0, 0}));  // x locked
    Run(*eye, 30);
    EXPECT_FALSE(eye->Playing());
    EXPECT_EQ(eye->EyeBallClip(), eye->DefaultEyeBall());
    EXPECT_EQ(eye->Tweener().Count(), 0u);
    Run(*eye, 700);
    EXPECT_EQ(eye->started.size(), 1u);
}

// A clip name the catalog lacks gives an empty node that cannot end: the animation ends at the next
// update, and its end is announced there, not inside the call that started it.
TEST_F(EyeTest, AnAnimationWithoutAnAnimatedClipEndsAtTheNextUpdate) {
    FakePlayScreen game(1);
    auto eye = Node::Create<TableEye>(&game, std::vector<EyeAnimation>{});
    int ends = 0;
    eye->AnimationEndEvent().AddListener([&ends] { ++ends; });
    eye->PlayAnimation({"McNoSuchEye", std::nullopt, false, true}, false);
    EXPECT_TRUE(eye->Playing());
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(eye->EyeClip()->Parent(), eye->EyeContainer().get());
    Run(*eye, 1);
    EXPECT_FALSE(eye->Playing());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(eye->EyeClip(), eye->DefaultEye());
}

// The eyeball moves EyeStep per update toward ViewRadius x amount along the angle, from where the
// resting eyeball is.
TEST_F(EyeTest, TheEyeBallStepsHalfAUnitPerUpdate) {
    auto eye = Node::Create<RandomAnimationEye>(nullptr);
    eye->SetLookAngle(3.1415927f);
    eye->SetLookAmount(0.5f);
    eye->SetLookDirty(true);
    Run(*eye, 1);
    EXPECT_NEAR(eye->EyeBallTarget().X, -3.5f, 1e-6f);
    EXPECT_NEAR(eye->EyeBallClip()->X(), -0.5f, 1e-6f);
    Run(*eye, 6);
    EXPECT_NEAR(eye->EyeBallClip()->X(), -3.5f, 1e-6f);
    Run(*eye, 3);
    EXPECT_NEAR(eye->EyeBallClip()->X(), -3.5f, 1e-6f);
}

}  // namespace
}  // namespace Velvane::Content::Effects
