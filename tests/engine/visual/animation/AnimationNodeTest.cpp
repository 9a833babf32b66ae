/*
 * Tests AnimationNode, a node that plays a timeline of frames over named children. Each frame
 * lists one entry per child, and AddChild names a child and applies the frame 0 entry at that
 * child's index. UpdateNode advances the player and applies the current frame. Discrete play shows
 * whole frames, while smooth play blends each entry towards the neighbouring frame's. The tests
 * cover naming, failed adds, the settings that pick the player and edge rule, blending at and past
 * the edges, mirroring by the root's axis signs, locks, skipped entries, the end event and bounds.
 */
#include "engine/visual/animation/AnimationNode.h"

#include <gtest/gtest.h>

#include "engine/visual/animation/AnimationUtil.h"
#include "tests/engine/visual/animation/AnimationFixtures.h"
#include "tests/support/TestSupport.h"

namespace Pelmora2D::Visual {
namespace {

using Animation::AnimationUtil;
using Graphics::Color;
using Testing::Entry;
using Testing::Frame;
using Testing::MakeData;
using Testing::Settings;
using Testing::SignedRoot;
using Testing::Track;
using Velvane::Testing::ThrowsWithMessage;

// One frame at the default rate of 30 frames a second, so an update of kFrameTime moves the play
// head one frame.
constexpr float kFrameTime = 1.0f / 30;

// Degrees of a timeline file in radians, as the players compute them.
float Radians(float degrees, Vector2 signs = {1, 1}) { return signs.X * degrees * signs.Y * AnimationUtil::Pi / 180.0f; }

NodePtr MakeChild() { return Node::Create<Node>(); }

// Every value a frame can carry, none of them a default.
AnimationFrameData Full(std::string name) {
    return {.Name = std::move(name),
            .Alpha = 0.5f,
            .Position = {1, 2},
            .Rotation = 90,
            .Scale = {2, 3},
            .Color = Color(255, 0, 0),
            .ColorRatio = 0.25f,
            .Visible = false};
}

TEST(AnimationNodeTest, AddChildNamesItAndAppliesItsFrameZeroEntryAndSettings) {
    // Frame 0 lists a with every value set and b with only a position, so b keeps defaults
    // elsewhere.
    auto data = MakeData({Frame{Full("a"), Entry("b", {3, 4})}});
    // Per-child settings are keyed by the name the child is added under; b has none, so its Config
    // stays null.
    data->ChildConfigs = std::make_shared<std::unordered_map<std::string, std::shared_ptr<const StringDictionary>>>();
    (*data->ChildConfigs)["a"] = Settings({{"key", "value"}});
    auto clip = Node::Create<AnimationNode>(data);
    auto a = MakeChild();
    auto b = MakeChild();
    clip->AddChild("a", a);
    clip->AddChild("b", b);

    EXPECT_EQ(a->Name(), "a");
    EXPECT_EQ(a->Position(), Vector2(1, 2));
    // The frame holds 90 degrees, and the node receives the value in radians.
    EXPECT_EQ(a->Rotation(), Radians(90));
    EXPECT_EQ(a->OpacityFloat(), 0.5f);
    EXPECT_EQ(a->ScaleVec(), Vector2(2, 3));
    EXPECT_EQ(a->Color(), Color(255, 0, 0));
    EXPECT_EQ(a->ColorAmount(), 0.25f);
    EXPECT_FALSE(a->Visible());
    ASSERT_NE(a->Config(), nullptr);
    EXPECT_EQ(a->Config()->At("key"), "value");
    EXPECT_EQ(b->Position(), Vector2(3, 4));
    EXPECT_EQ(b->Config(), nullptr);
    ASSERT_EQ(clip->Children().Count(), 2u);
    // Children keep the order they were added in, which matches the entries of frame 0.
    EXPECT_EQ(clip->Children()[0], a);
    EXPECT_EQ(clip->Children()[1], b);
    EXPECT_EQ(&clip->GetChild("b"), b.get());
}

TEST(AnimationNodeTest, AFailedAddChildChangesNothing) {
    auto clip = Node::Create<AnimationNode>(Track(2, {"a"}));
    clip->AddChild("a", MakeChild());

    auto extra = MakeChild();  // frame 0 has no second entry
    // The failed add leaves the child unnamed, unparented and unknown to FindChild.
    EXPECT_THROW(clip->AddChild("extra", extra), IndexOutOfRangeException);
    EXPECT_EQ(clip->FindChild("extra"), nullptr);
    EXPECT_EQ(extra->Parent(), nullptr);
    EXPECT_EQ(extra->Name(), "");

    auto other = Node::Create<AnimationNode>(Track(2, {"a", "b"}));
    auto owned = MakeChild();
    other->AddChild("a", owned);
    EXPECT_THROW(other->AddChild("b", owned), InvalidOperationException);  // already has a parent
    // The refused name does not stick, even though the same child is in the clip under a.
    EXPECT_EQ(other->FindChild("b"), nullptr);
    EXPECT_EQ(&other->GetChild("a"), owned.get());

    // A null child is refused and the child count is unchanged.
    EXPECT_THROW(clip->AddChild("x", nullptr), ArgumentNullException);
    EXPECT_EQ(clip->Children().Count(), 1u);
}

TEST(AnimationNodeTest, NamesFollowTheChildrenInTheTree) {
    auto clip = Node::Create<AnimationNode>(Track(2, {"a", "b"}));
    auto first = MakeChild();
    auto second = MakeChild();
    clip->AddChild("a", first);
    clip->AddChild("a", second);  // the name now names the second child
    EXPECT_EQ(clip->FindChild("a"), second.get());

    clip->RemoveChild(*first);  // the unnamed old child leaves without taking the name along
    EXPECT_EQ(clip->FindChild("a"), second.get());

    // Removing the child that holds the name frees the name: FindChild returns null, while
    // GetChild throws with the name in its message.
    second->RemoveFromParent();
    EXPECT_EQ(clip->FindChild("a"), nullptr);
    EXPECT_TRUE(ThrowsWithMessage<ChildNotFoundException>([&] { clip->GetChild("a"); }, "a"));
    // A name never given fails the same way, as a NodeException naming it.
    EXPECT_TRUE(ThrowsWithMessage<NodeException>([&] { clip->GetChild("nobody"); }, "nobody"));
}

// With one frame there is nothing to play: Animated is false, the head stays at 0, and frame 0 is
// not reapplied over the child's own position.
TEST(AnimationNodeTest, AClipOfOneFrameNeverAdvancesNorApplies) {
    auto clip = Node::Create<AnimationNode>(Track(1, {"a"}));
    auto a = MakeChild();
    clip->AddChild("a", a);
    a->SetPosition({50, 50});
    clip->UpdateNode(0.5f);
    EXPECT_FALSE(clip->Animated());
    EXPECT_EQ(clip->CurrentFrame(), 0);
    EXPECT_EQ(a->Position(), Vector2(50, 50));
}

TEST(AnimationNodeTest, DiscretePlayShowsWholeFrames) {
    auto clip = Node::Create<AnimationNode>(Track(10, {"a"}));
    auto a = MakeChild();
    clip->AddChild("a", a);
    a->SetPosition({77, 77});
    clip->UpdateNode(0);  // the first update applies frame 0
    EXPECT_EQ(a->Position(), Vector2(0, 0));
    // Half a frame time moves the head to 0.5, still inside frame 0; the second half reaches frame
    // 1, whose x is 10.
    clip->UpdateNode(0.5f * kFrameTime);
    EXPECT_EQ(a->Position(), Vector2(0, 0));
    clip->UpdateNode(0.5f * kFrameTime);
    EXPECT_EQ(a->Position(), Vector2(10, 0));
    EXPECT_TRUE(clip->IsAnimationDiscrete());
}

TEST(AnimationNodeTest, GotoAndStopHoldsAFrameAndGotoAndPlayRestarts) {
    auto clip = Node::Create<AnimationNode>(Track(10, {"a"}));
    auto a = MakeChild();
    clip->AddChild("a", a);
    // After one frame, GotoAndStop jumps to frame 3 (x = 30), and later updates no longer move the
    // head.
    clip->UpdateNode(kFrameTime);
    clip->GotoAndStop(3);
    clip->UpdateNode(kFrameTime);
    EXPECT_EQ(a->Position(), Vector2(30, 0));
    clip->UpdateNode(kFrameTime);
    EXPECT_EQ(a->Position(), Vector2(30, 0));
    EXPECT_TRUE(clip->Stoped());

    // GotoAndPlay restarts from frame 0; the zero update applies it, and the next step reaches
    // frame 1.
    clip->GotoAndPlay(0);
    clip->UpdateNode(0);
    EXPECT_EQ(a->Position(), Vector2(0, 0));
    clip->UpdateNode(kFrameTime);
    EXPECT_EQ(a->Position(), Vector2(10, 0));
}

TEST(AnimationNodeTest, SpeedSettingWithoutSmoothKeepsWholeFramesAtThatSpeed) {
    auto clip = Node::Create<AnimationNode>(Track(10, {"a"}));
    auto a = MakeChild();
    clip->AddChild("a", a);
    // At half speed a frame takes two frame times: the head is at 0.5 after the first and at 1
    // after the second. The speed setting alone leaves discrete play on.
    clip->SetInstanceConfig(Settings({{"speed", "0.5"}}));
    EXPECT_EQ(clip->Speed(), 0.5f);
    EXPECT_TRUE(clip->IsAnimationDiscrete());
    clip->UpdateNode(kFrameTime);
    EXPECT_EQ(a->Position(), Vector2(0, 0));
    clip->UpdateNode(kFrameTime);
    EXPECT_EQ(a->Position(), Vector2(10, 0));
}

TEST(AnimationNodeTest, InstanceSettingsChooseThePlayerAndTheEdgeRule) {
    auto clip = Node::Create<AnimationNode>(Track(3, {"a"}));
    clip->SetSpeed(2);  // any speed but 1 turns smooth play on, for good
    EXPECT_FALSE(clip->IsAnimationDiscrete());
    // Setting the speed back to 1 does not turn smooth play off again.
    clip->SetSpeed(1);
    EXPECT_FALSE(clip->IsAnimationDiscrete());

    // Each case gives the raw smooth and tweenEdgeFrames strings, the player choice expected from
    // them and the expected edge rule.
    struct Case {
        const char* smooth;  // nullptr: absent
        const char* tweenEdgeFrames;
        bool discrete;
        bool tweenEdges;
    };
    // The values are trimmed and matched without regard to case. With smooth absent, play is
    // discrete, and with tweenEdgeFrames absent, edge tweening is on.
    const Case cases[] = {
        {nullptr, nullptr, true, true},   {"True", nullptr, false, true}, {" false ", "FALSE", true, false},
        {"", "", true, false},            {"tRuE", "True", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.smooth ? c.smooth : "(none)") << " / "
                                        << (c.tweenEdgeFrames ? c.tweenEdgeFrames : "(none)"));
        auto settings = std::make_shared<StringDictionary>();
        if (c.smooth != nullptr) {
            (*settings)["smooth"] = c.smooth;
        }
        if (c.tweenEdgeFrames != nullptr) {
            (*settings)["tweenEdgeFrames"] = c.tweenEdgeFrames;
        }
        auto node = Node::Create<AnimationNode>(Track(3, {"a"}));
        node->SetInstanceConfig(settings);
        EXPECT_EQ(node->IsAnimationDiscrete(), c.discrete);
        EXPECT_EQ(node->TweenEdgeFrames(), c.tweenEdges);
        // None of these settings carries a speed, so the speed stays 1.
        EXPECT_EQ(node->Speed(), 1);
    }

    // Words other than true or false, numbers, and a speed that is not a number all throw
    // FormatException.
    EXPECT_THROW(clip->SetInstanceConfig(Settings({{"smooth", "yes"}})), FormatException);
    EXPECT_THROW(clip->SetInstanceConfig(Settings({{"tweenEdgeFrames", "1"}})), FormatException);
    EXPECT_THROW(clip->SetInstanceConfig(Settings({{"speed", "fast"}})), FormatException);
}

// A single child a goes from frame 0 to frame 1 with every value different, played smoothly so
// that fractional heads blend.
class SmoothBlendTest : public ::testing::Test {
protected:
    SmoothBlendTest() {
        clip->AddChild("a", a);
        clip->SetAnimationDiscrete(false);
    }

    // GotoAndStop puts the head on a fractional frame, and the zero update applies it without
    // moving it.
    void ShowFrame(float frame) {
        clip->GotoAndStop(frame);
        clip->UpdateNode(0);
    }

    std::shared_ptr<AnimationNode> clip = Node::Create<AnimationNode>(MakeData({
        Frame{{.Name = "a", .Alpha = 1, .Position = {0, 0}, .Rotation = 350, .Scale = {1, 1}, .Color = Color::White()}},
        Frame{{.Name = "a", .Alpha = 0, .Position = {10, 20}, .Rotation = 10, .Scale = {3, 5},
               .Color = Color::Black(), .ColorRatio = 1, .Visible = false}},
    }));
    NodePtr a = MakeChild();
};

TEST_F(SmoothBlendTest, EveryValueBlendsTowardsTheNextFrame) {
    ShowFrame(0.5f);
    // At 0.5 the position blends (0,0) to (10,20) into (5,10), alpha 1 to 0 into 0.5, and scale
    // (1,1) to (3,5) into (2,3).
    EXPECT_EQ(a->Position(), Vector2(5, 10));
    EXPECT_EQ(a->OpacityFloat(), 0.5f);
    EXPECT_EQ(a->ScaleVec(), Vector2(2, 3));
    EXPECT_EQ(a->Color(), Color(127, 127, 127));  // channels truncated, alpha of both 255
    EXPECT_EQ(a->ColorAmount(), 0.5f);
    EXPECT_TRUE(a->Visible());  // visibility is the current frame's, never blended
    // 350 to 10 degrees turns 20 degrees forward: halfway is 360, not 180.
    EXPECT_EQ(a->Rotation(), Radians(360));

    ShowFrame(0.25f);
    // A quarter of the way gives x = 2.5, y = 5 and a rotation of 350 + 0.25 × 20 = 355 degrees.
    EXPECT_EQ(a->Position(), Vector2(2.5f, 5));
    EXPECT_EQ(a->Rotation(), Radians(355));
}

TEST_F(SmoothBlendTest, WholeFramesShowTheirOwnState) {
    // A whole frame shows frame 1's own state, including its hidden flag.
    ShowFrame(1);
    EXPECT_EQ(a->Position(), Vector2(10, 20));
    EXPECT_EQ(a->Rotation(), Radians(10));
    EXPECT_FALSE(a->Visible());
}

// Ten frames with a at x = 10 × frame, played smoothly, to check what happens between the last
// frame and the first.
class SmoothEdgeTest : public ::testing::Test {
protected:
    SmoothEdgeTest() {
        clip->AddChild("a", a);
        clip->SetAnimationDiscrete(false);
    }

    float XAt(float frame) {
        clip->GotoAndStop(frame);
        clip->UpdateNode(0);
        return a->Position().X;
    }

    std::shared_ptr<AnimationNode> clip = Node::Create<AnimationNode>(Track(10, {"a"}));  // x = 10 x frame
    NodePtr a = MakeChild();
};

// With repeat and edge tweening on by default, 9.5 blends frame 9 (x 90) halfway into frame 0 (x
// 0), giving 45.
TEST_F(SmoothEdgeTest, RepeatingBlendsTheLastFrameIntoTheFirst) { EXPECT_FLOAT_EQ(XAt(9.5f), 45); }

// Turning off either edge tweening or repeat holds frame 9 at 9.5, while 4.5 still blends 40 and
// 50 into 45.
TEST_F(SmoothEdgeTest, WithoutEdgeTweeningOrRepeatTheLastFrameHolds) {
    clip->SetTweenEdgeFrames(false);
    EXPECT_FLOAT_EQ(XAt(9.5f), 90);
    EXPECT_FLOAT_EQ(XAt(4.5f), 45);  // within the range frames still blend

    clip->SetTweenEdgeFrames(true);
    clip->SetRepeat(false);
    EXPECT_FLOAT_EQ(XAt(9.5f), 90);
    EXPECT_FLOAT_EQ(XAt(4.5f), 45);
}

TEST_F(SmoothEdgeTest, RewindBlendsTowardsTheFrameBelow) {
    clip->SetRewind(true);
    // Because x is linear in the frame, the rewound blend still reads 10 × head, which is 83 at
    // 8.3.
    EXPECT_NEAR(XAt(8.3f), 83, 1e-3);
    // A whole play head shows its own frame, not the one below it.
    EXPECT_FLOAT_EQ(XAt(3), 30);
    EXPECT_NEAR(XAt(3.0001f), 30.001f, 1e-3);
}

// Axis signs {1,-1} flip y. Rotation is multiplied by both signs, so the angle is negated.
TEST(AnimationNodeTest, FramesFollowTheRootsAxisSigns) {
    auto root = SignedRoot::Make({1, -1});
    auto clip = Node::Create<AnimationNode>(MakeData({Frame{{.Name = "a", .Position = {5, 5}, .Rotation = 30}},
                                                      Frame{{.Name = "a", .Position = {5, 5}, .Rotation = 30}}}));
    auto a = MakeChild();
    clip->AddChild("a", a);  // off stage: no mirroring yet
    EXPECT_EQ(a->Position(), Vector2(5, 5));
    EXPECT_EQ(a->Rotation(), Radians(30));

    root->AddChild(clip);  // going on stage under a mirrored root applies the frame again
    EXPECT_EQ(a->Position(), Vector2(5, -5));
    EXPECT_EQ(a->Rotation(), Radians(30, {1, -1}));
    // The product of the signs 1 and -1 is -1, so the rotation equals the unmirrored angle
    // negated.
    EXPECT_EQ(a->Rotation(), -Radians(30));

    // Smooth play applies the same mirroring.
    clip->SetAnimationDiscrete(false);
    clip->UpdateNode(0);
    EXPECT_EQ(a->Position(), Vector2(5, -5));
    EXPECT_EQ(a->Rotation(), -Radians(30));
}

// Signs {1,1} mirror nothing, so going on stage keeps the child's own position (7,7) instead of
// reapplying frame 0.
TEST(AnimationNodeTest, AnUnmirroredRootDoesNotReapplyTheFrame) {
    auto root = SignedRoot::Make({1, 1});
    auto clip = Node::Create<AnimationNode>(Track(2, {"a"}));
    auto a = MakeChild();
    clip->AddChild("a", a);
    a->SetPosition({7, 7});
    root->AddChild(clip);
    EXPECT_EQ(a->Position(), Vector2(7, 7));
}

TEST(AnimationNodeTest, LockedValuesAreLeftAlone) {
    // Frame 1 moves a to (40,40), so a lock that did not hold would show up in the position.
    AnimationFrameData moved = Full("a");
    moved.Position = {40, 40};
    auto clip = Node::Create<AnimationNode>(MakeData({Frame{Full("a"), Full("b")}, Frame{moved, Full("b")}}));
    auto a = MakeChild();
    auto b = MakeChild();
    clip->AddChild("a", a);
    clip->AddChild("b", b);
    // IgnoreAnimations leaves every value of a alone, while b locks only its position.
    clip->IgnoreAnimations("a");
    clip->IgnoreAnimations("nobody");  // no such child: nothing happens
    b->Locks().Position = true;

    a->SetPosition({9, 9});
    a->SetRotation(1);
    a->SetOpacityFloat(1);
    a->SetScaleVec({1, 1});
    a->SetColor(Color::White());
    a->SetColorAmount(0);
    a->SetVisible(true);
    b->SetPosition({9, 9});

    // Both players must respect the locks: discrete play shows frame 1, and smooth play blends at
    // 0.5.
    for (bool discrete : {true, false}) {
        SCOPED_TRACE(discrete ? "discrete" : "smooth");
        clip->SetAnimationDiscrete(discrete);
        clip->GotoAndStop(discrete ? 1.0f : 0.5f);
        clip->UpdateNode(0);
        EXPECT_EQ(a->Position(), Vector2(9, 9));
        EXPECT_EQ(a->Rotation(), 1);
        EXPECT_EQ(a->OpacityFloat(), 1);
        EXPECT_EQ(a->ScaleVec(), Vector2(1, 1));
        EXPECT_EQ(a->Color(), Color::White());
        EXPECT_EQ(a->ColorAmount(), 0);
        EXPECT_TRUE(a->Visible());
        EXPECT_EQ(b->Position(), Vector2(9, 9));  // only the locked value stays
        // b's alpha of 0.5 and its hidden flag come from Full, which shows its unlocked values
        // were applied.
        EXPECT_EQ(b->OpacityFloat(), 0.5f);
        EXPECT_FALSE(b->Visible());
    }
}

// ghost names no child, so its entries are skipped by both players while a still moves: x is 0 in
// discrete play at 0.5 and 5 in smooth play.
TEST(AnimationNodeTest, EntriesNamingNoChildAreSkipped) {
    auto clip = Node::Create<AnimationNode>(MakeData({
        Frame{Entry("a", {0, 0}), Entry("ghost")},
        Frame{Entry("a", {10, 0}), Entry("ghost")},
    }));
    auto a = MakeChild();
    clip->AddChild("a", a);
    for (bool discrete : {true, false}) {
        SCOPED_TRACE(discrete ? "discrete" : "smooth");
        clip->SetAnimationDiscrete(discrete);
        clip->GotoAndStop(0.5f);
        EXPECT_NO_THROW(clip->UpdateNode(0));
        EXPECT_EQ(a->Position().X, discrete ? 0.0f : 5.0f);
        // The head returns to frame 0 so each pass starts from the same state.
        clip->GotoAndStop(0);
        clip->UpdateNode(0);
    }
}

// Smooth play pairs the entries of two frames by position: frames listing other children, or the
// same ones in another order, are invalid data rather than a read past the shorter list.
TEST(AnimationNodeTest, SmoothPlayRefusesFramesWhoseChildListsDiffer) {
    struct Case {
        const char* what;
        Frame second;
    };
    const Case cases[] = {
        {"fewer entries", Frame{Entry("a")}},
        {"more entries", Frame{Entry("a"), Entry("b"), Entry("c")}},
        {"another order", Frame{Entry("b"), Entry("a")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Frame 0 lists a then b; the second frame differs from it by count or by order.
        auto clip = Node::Create<AnimationNode>(MakeData({Frame{Entry("a"), Entry("b")}, c.second}));
        clip->AddChild("a", MakeChild());
        clip->AddChild("b", MakeChild());
        clip->GotoAndStop(0.5f);
        EXPECT_NO_THROW(clip->UpdateNode(0));  // whole frames look children up by name
        clip->SetAnimationDiscrete(false);
        clip->GotoAndStop(0.25f);
        // The message names the two frame indices being paired.
        EXPECT_TRUE(ThrowsWithMessage<InvalidDataException>(
            [&] { clip->UpdateNode(0); }, "Animation frames 0 and 1 do not list the same children in the same order"));
    }
}

// A clip with no frames can go on stage under a mirrored root and update, but AddChild throws
// because frame 0 has no entry to apply.
TEST(AnimationNodeTest, AClipWithoutFramesGoesOnStageAndUpdatesQuietly) {
    auto root = SignedRoot::Make({1, -1});
    auto clip = Node::Create<AnimationNode>(MakeData({}));
    EXPECT_NO_THROW(root->AddChild(clip));
    EXPECT_NO_THROW(root->UpdateNode(1));
    EXPECT_THROW(clip->AddChild("a", MakeChild()), IndexOutOfRangeException);
}

TEST(AnimationNodeTest, EndEventPassesTheClip) {
    auto clip = Node::Create<AnimationNode>(Track(2, {"a"}));
    IAnimatedNode* received = nullptr;
    int plain = 0;
    // The two listeners take different forms: one receives the clip as IAnimatedNode*, the other
    // takes no arguments.
    clip->EndEvent().AddListener(ActionOf<IAnimatedNode*>([&](IAnimatedNode* node) { received = node; }));
    clip->EndEvent().AddListener(Action([&] { ++plain; }));
    // With two frames, the first frame time only reaches frame 1; the second passes the end and
    // fires each listener once.
    clip->UpdateNode(kFrameTime);
    EXPECT_EQ(received, nullptr);
    clip->UpdateNode(kFrameTime);
    EXPECT_EQ(received, clip.get());
    EXPECT_EQ(plain, 1);
}

TEST(AnimationNodeTest, BoundsAndSizeComeFromThePrecalculatedBounds) {
    auto data = Track(2, {"a"});
    // Bounds returns the data's precalculated rectangle, and Size is its width and height, 30 by
    // 40.
    data->PrecalculatedBounds = {-10, 20, 30, 40};
    data->Config = Settings({{"speed", "2"}});
    auto clip = Node::Create<AnimationNode>(data);
    EXPECT_EQ(clip->Bounds(), RectangleFloat(-10, 20, 30, 40));
    EXPECT_EQ(clip->Size(), Vector2(30, 40));
    EXPECT_EQ(clip->TotalFrames(), 2);
    ASSERT_NE(clip->Config(), nullptr);
    EXPECT_EQ(clip->Config()->At("speed"), "2");  // the data's settings are the main configuration
}

}  // namespace
}  // namespace Pelmora2D::Visual
