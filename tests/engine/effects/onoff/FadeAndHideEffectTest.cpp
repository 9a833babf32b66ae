/*
 * Tests an effect that switches a node on and off: switching on shows the node and tweens its
 * opacity up to a target, and switching off tweens it to zero and hides the node only when that
 * tween finishes. The fixture listens to the effect's VisibilityChanged event, so each test can
 * check when the event fired compared with the hiding. Time advances only through
 * node->UpdateNode, which runs the node's tweener. The tests cover repeated switches, stopping
 * earlier tweens (all of them or only tagged ones), immediate switches, a fade-out that is cut
 * short or outlives its effect, easing, completion actions and the null-node check.
 */
#include "engine/effects/onoff/FadeAndHideEffect.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/effects/TweeningExtensions.h"
#include "engine/effects/easing/Curves.h"
#include "engine/visual/Node.h"

namespace Pelmora2D::Effects {
namespace {

using Visual::Node;

// A hidden, opaque node and an effect fading it in to 0.8 over 1 s, with a journal of the events
// that records whether the node was visible when each was raised.
class FadeAndHideEffectTest : public ::testing::Test {
protected:
    FadeAndHideEffectTest() {
        node->SetVisible(false);
        // The listener checks the sender and stores node->Visible() at the moment the event fires,
        // so a test can tell whether it came before or after the hide.
        effect->VisibilityChanged().AddListener(ActionOf<FadeAndHideEffect*>([this](FadeAndHideEffect* sender) {
            EXPECT_EQ(sender, effect.get());
            events.push_back(node->Visible());
        }));
    }

    std::shared_ptr<Node> node = Node::Create<Node>();
    // Members are initialized in declaration order, so node already exists when it is passed to
    // the effect here; moving effect above node would hand the effect an empty pointer.
    std::unique_ptr<FadeAndHideEffect> effect = std::make_unique<FadeAndHideEffect>(node, 1.0f, 0.8f);
    std::vector<bool> events;
};

TEST_F(FadeAndHideEffectTest, SwitchingOnShowsTheNodeAndFadesItInFromZero) {
    EXPECT_FALSE(effect->IsOn());
    effect->SetIsOn(false);  // already off: nothing
    // A count of zero shows that switching off an effect that is already off creates no tween.
    EXPECT_EQ(node->Tweener().Count(), 0u);
    EXPECT_FALSE(node->Visible());
    EXPECT_TRUE(events.empty());

    effect->SetIsOn(true);
    EXPECT_TRUE(effect->IsOn());
    EXPECT_TRUE(node->Visible());
    // The opaque node starts its fade-in from 0 because resetting opacity on show is in effect
    // here; the last test turns it off.
    EXPECT_EQ(node->OpacityFloat(), 0);
    EXPECT_EQ(events, std::vector<bool>{true});
    node->UpdateNode(0.5f);
    // With linear timing, half of 1 s gives 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(node->OpacityFloat(), 0.4f);
    node->UpdateNode(0.5f);
    // At the end the tween lands exactly on the target, so an exact comparison holds.
    EXPECT_EQ(node->OpacityFloat(), 0.8f);
    effect->SetIsOn(true);  // already on: nothing
    EXPECT_EQ(node->Tweener().Count(), 0u);
}

TEST_F(FadeAndHideEffectTest, SwitchingOffHidesTheNodeOnlyWhenTheFadeEnds) {
    // SetOn switches at once and raises its own event, which the clear then discards.
    effect->SetOn(true);
    events.clear();
    effect->SetIsOn(false);
    node->UpdateNode(0.5f);
    EXPECT_TRUE(node->Visible());
    // Halfway down from 0.8, the opacity is 0.4 while the node is still shown.
    EXPECT_FLOAT_EQ(node->OpacityFloat(), 0.4f);
    EXPECT_TRUE(events.empty());
    node->UpdateNode(0.5f);
    EXPECT_EQ(node->OpacityFloat(), 0);
    EXPECT_FALSE(node->Visible());
    EXPECT_EQ(events, std::vector<bool>{false});  // raised after the node was hidden
}

TEST_F(FadeAndHideEffectTest, SwitchingOnDuringAFadeOutStopsEveryTweenOfTheNode) {
    effect->SetStopPreviousTween(true);
    effect->SetOn(true);
    effect->SetIsOn(false);
    TweeningExtensions::ScaleTo(*node, 1, 5);  // not the effect's, but cleaned all the same
    // Half a second into both the fade-out (opacity 0.4) and the scale tween (scale 3).
    node->UpdateNode(0.5f);
    events.clear();

    effect->SetIsOn(true);
    EXPECT_EQ(node->OpacityFloat(), 0);
    // Only the new fade-in is left: the effect's fade-out and the untagged scale tween were both
    // removed.
    EXPECT_EQ(node->Tweener().Count(), 1u);
    node->UpdateNode(0.5f);
    node->UpdateNode(0.5f);
    EXPECT_TRUE(node->Visible());
    EXPECT_EQ(node->OpacityFloat(), 0.8f);
    EXPECT_EQ(node->ScaleVec(), Vector2(3, 3));  // the scaling stopped halfway
    EXPECT_EQ(events, std::vector<bool>{true});
}

TEST_F(FadeAndHideEffectTest, WithATagOnlyTheTaggedTweensStop) {
    effect->SetStopPreviousTween(true);
    effect->SetTag(3);
    effect->SetOn(true);
    // The fade-out starts here and would end after the two half-second updates below, hiding the
    // node.
    effect->SetIsOn(false);
    TweeningExtensions::ScaleTo(*node, 1, 5);
    node->UpdateNode(0.5f);
    effect->SetIsOn(true);
    node->UpdateNode(0.5f);
    // The untagged scale tween kept running: 1 to 5 over the two half seconds.
    EXPECT_EQ(node->ScaleVec(), Vector2(5, 5));
    // Still visible, although the fade-out's full second has passed: the tagged fade-out was
    // stopped.
    EXPECT_TRUE(node->Visible());
    node->UpdateNode(0.5f);
    // The fade-in, started halfway through, ends one second later at 0.8.
    EXPECT_EQ(node->OpacityFloat(), 0.8f);
    EXPECT_TRUE(node->Visible());
}

TEST_F(FadeAndHideEffectTest, ImmediateSwitchesSetEverythingAtOnce) {
    effect->SetOn(false);
    // An immediate switch off sets opacity 0, hides the node and raises the event, all without a
    // tween.
    EXPECT_EQ(node->OpacityFloat(), 0);
    EXPECT_FALSE(node->Visible());
    EXPECT_FALSE(effect->IsOn());
    EXPECT_EQ(node->Tweener().Count(), 0u);
    EXPECT_EQ(events, std::vector<bool>{false});

    effect->SetOn(true);
    EXPECT_EQ(node->OpacityFloat(), 0.8f);
    EXPECT_TRUE(node->Visible());
    EXPECT_TRUE(effect->IsOn());
    EXPECT_EQ(node->Tweener().Count(), 0u);
}

TEST_F(FadeAndHideEffectTest, AFadeOutCutShortNeitherHidesNorTells) {
    effect->SetOn(true);
    events.clear();
    effect->SetIsOn(false);
    node->UpdateNode(0.5f);
    // Cleaning removes the fade-out before it ends, so its finishing step (hide and event) never
    // runs.
    node->Tweener().Clean();
    node->UpdateNode(1);
    EXPECT_TRUE(node->Visible());
    EXPECT_TRUE(events.empty());
}

TEST_F(FadeAndHideEffectTest, AFadeOutOutlivingItsEffectStillHidesTheNode) {
    effect->SetOn(true);
    effect->SetIsOn(false);
    // The effect is destroyed halfway through the fade-out while its tween stays on the node.
    effect.reset();
    node->UpdateNode(1);
    EXPECT_FALSE(node->Visible());
    EXPECT_EQ(events.size(), 1u);  // only the immediate switch: the gone effect is not called
}

TEST_F(FadeAndHideEffectTest, EasingCompletionActionAndOpacityKeptOnShow) {
    int completions = 0;
    effect->SetEasing(Easing::Cubic::EaseInFunction);
    effect->SetCompletionAction([&] { ++completions; });
    // With reset off, the fade-in starts from the node's current 0.4 instead of 0.
    effect->SetResetOpacityOnShow(false);
    node->SetOpacityFloat(0.4f);
    effect->SetIsOn(true);
    node->UpdateNode(0.5f);  // eased ratio 0.125 from 0.4 towards 0.8
    // 0.4 + (0.8 - 0.4) * 0.125 = 0.45.
    EXPECT_FLOAT_EQ(node->OpacityFloat(), 0.45f);
    node->UpdateNode(0.5f);
    // The completion action runs once per finished fade, for fade-out (below) as well as fade-in.
    EXPECT_EQ(completions, 1);
    effect->SetIsOn(false);
    node->UpdateNode(1);
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(node->Visible());
}

TEST(OnOffEffectTest, AnEffectNeedsANode) {
    // A null node is rejected with ArgumentNullException at construction.
    EXPECT_THROW(FadeAndHideEffect(nullptr, 1, 1), ArgumentNullException);
}

}  // namespace
}  // namespace Pelmora2D::Effects
