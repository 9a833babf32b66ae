/*
 * Tests AnimationNodeValues, accessors that read and write an AnimationNode's player flags and
 * speed through a plain Node reference, plus two play actions. Each flag accessor must agree with
 * the clip's own getter. On any other node the flags read false and writes are ignored, speed
 * throws InvalidCastException, and the play actions do not throw.
 */
#include "engine/visual/animation/AnimationNodeValues.h"

#include <gtest/gtest.h>

#include "engine/visual/animation/AnimationNode.h"
#include "tests/engine/visual/animation/AnimationFixtures.h"

namespace Pelmora2D::Visual {
namespace {

using Testing::Track;

TEST(AnimationNodeValuesTest, FlagAccessorsReachTheClipsPlayer) {
    auto clip = Node::Create<AnimationNode>(Track(4, {"a"}));
    // Pairs each accessor with the clip getter it must match; the sequence true, false, true
    // checks change in both directions.
    struct Case {
        const char* name;
        const NodeValues::Accessor<bool>& accessor;
        bool (AnimationNode::*read)() const;
    };
    const Case cases[] = {
        {"Repeat", AnimationNodeValues::Repeat(), &AnimationNode::Repeat},
        {"Rewind", AnimationNodeValues::Rewind(), &AnimationNode::Rewind},
        {"Stoped", AnimationNodeValues::Stoped(), &AnimationNode::Stoped},
        {"IsAnimationDiscrete", AnimationNodeValues::IsAnimationDiscrete(), &AnimationNode::IsAnimationDiscrete},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool value : {true, false, true}) {
            c.accessor.Set(*clip, value);
            EXPECT_EQ(((*clip).*c.read)(), value);
            EXPECT_EQ(c.accessor.Get(*clip), value);
        }
    }
    AnimationNodeValues::Speed().Set(*clip, 0.25f);
    EXPECT_EQ(clip->Speed(), 0.25f);
    EXPECT_EQ(AnimationNodeValues::Speed().Get(*clip), 0.25f);
}

TEST(AnimationNodeValuesTest, OtherNodesReadFalseIgnoreWritesAndRefuseSpeed) {
    auto node = Node::Create<Node>();
    for (const auto* accessor : {&AnimationNodeValues::Repeat(), &AnimationNodeValues::Rewind(),
                                 &AnimationNodeValues::Stoped(), &AnimationNodeValues::IsAnimationDiscrete()}) {
        EXPECT_NO_THROW(accessor->Set(*node, true));
        EXPECT_FALSE(accessor->Get(*node));
    }
    EXPECT_THROW(AnimationNodeValues::Speed().Get(*node), InvalidCastException);
    EXPECT_THROW(AnimationNodeValues::Speed().Set(*node, 2), InvalidCastException);
    EXPECT_NO_THROW(AnimationNodeValues::PlayAction(*node));
    EXPECT_NO_THROW(AnimationNodeValues::PlayFromStartAction(*node));
}

TEST(AnimationNodeValuesTest, PlayActionsRestartAndResume) {
    auto clip = Node::Create<AnimationNode>(Track(4, {"a"}));
    // PlayAction resumes from the held head at 2.5, while PlayFromStartAction also sets the head
    // back to 0.
    clip->GotoAndStop(2.5f);
    AnimationNodeValues::PlayAction(*clip);
    EXPECT_FALSE(clip->Stoped());
    EXPECT_EQ(clip->CurrentFrame(), 2.5f);

    clip->GotoAndStop(2.5f);
    AnimationNodeValues::PlayFromStartAction(*clip);
    EXPECT_FALSE(clip->Stoped());
    EXPECT_EQ(clip->CurrentFrame(), 0);
}

TEST(AnimationNodeValuesTest, ATweenDrivesTheSpeedOfAClip) {
    auto clip = Node::Create<AnimationNode>(Track(4, {"a"}));
    // A one-second tween of speed from 1 to 3 reaches 2 after half a second, and smooth play turns
    // on because the speed is no longer 1.
    clip->Tweener().Start(1).Tween(AnimationNodeValues::Speed(), 3.0f);
    clip->UpdateNode(0.5f);
    EXPECT_FLOAT_EQ(clip->Speed(), 2);
    EXPECT_FALSE(clip->IsAnimationDiscrete());
}

}  // namespace
}  // namespace Pelmora2D::Visual
