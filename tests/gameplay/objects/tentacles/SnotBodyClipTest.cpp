/*
 * Tests SnotBodyClip, the tentacle whose tip the player drags onto the hero or another body to
 * link it. The tests cover dragging, linking and the grace time after a drag, releasing by a tap
 * on the root eye, and pinning and unpinning the root. They also cover damping and draw layers per
 * state, the look per chapter, blinking, the spider award, and sounds. Most tests load a level
 * through LoadTentacleAndHero, with one tentacle and the hero on the floor in play, and drive
 * fingers through the harness. Each step of state is followed by a harness Step, because the clip
 * applies touches and queued releases on its update. TentacleSoundTest swaps in a recording audio
 * backend for its lifetime.
 */
#include <box2d/b2_body.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/sound/SoundManager.h"
#include "gameplay/ISnotLinked.h"
#include "gameplay/ground/PlasticinePartBodyClip.h"
#include "gameplay/objects/MonsterEye.h"
#include "gameplay/objects/balloon/BaloonBodyClip.h"
#include "gameplay/objects/strips/BlackSnotSprite.h"
#include "gameplay/objects/strips/BlackTail.h"
#include "gameplay/objects/strips/GreenSnotSprite.h"
#include "gameplay/objects/strips/SpringSnotSprite.h"
#include "gameplay/objects/strips/WhiteSnotSprite.h"
#include "gameplay/objects/tentacles/SnotEye.h"
#include "gameplay/physics/DistanceJointHandle.h"
#include "progress/XBoxUtil.h"
#include "tests/gameplay/objects/HeroContactTesting.h"
#include "tests/gameplay/objects/balloon/BalloonTesting.h"
#include "tests/gameplay/objects/tentacles/TentacleFixture.h"
#include "tests/support/RecordingAudio.h"

namespace Velvane::Gameplay {
namespace {

using Pelmora2D::Sound::SoundManager;
using Pelmora2D::Visual::Node;
using Pelmora2D::Visual::NodePtr;
using Testing::TentacleFixture;

class SnotBodyClipTest : public TentacleFixture {
protected:
    // A tentacle hanging from the ground body at (10, 8) to (10, 5) and the hero on the floor at
    // x = 14, in play.
    SnotBodyClip& LoadTentacleAndHero(int chapter = 0, std::vector<std::shared_ptr<Hashtable>> extra = {}) {
        // The tentacle goes first, so ClipsOf<SnotBodyClip>().front() is always it, whatever
        // extras follow.
        extra.insert(extra.begin(), Tentacle({10, 8}, {10, 5}));
        LoadHero(OnFloor(14), extra, true, std::nullopt, chapter);
        // Waits until the level is in play; touches before that are not part of these tests.
        harness.Step(FramesUntilPlaying);
        return *ClipsOf<SnotBodyClip>().front();
    }

    // Carries the tip onto the hero and lets go; true once linked.
    bool LinkToHero(int finger, SnotBodyClip& tentacle) {
        // Grabs the tip, then moves the finger onto the hero for at most 20 frames, stopping early
        // once linked. The finger then lifts, so the caller gets a tentacle that is linked and no
        // longer held.
        harness.TouchDown(finger, tentacle.Body().Position());
        harness.Step();
        for (int i = 0; i < 20 && !tentacle.IsLinked(); ++i) {
            harness.TouchMove(finger, HeroOf().Body().Position());
            harness.Step();
        }
        harness.TouchUp(finger);
        harness.Step();
        return tentacle.IsLinked();
    }

    // Hands the hero over as ISnotLinked*, the type that Linked() returns, so pointers compare
    // alike.
    ISnotLinked* HeroLink() { return &HeroOf(); }
};

TEST_F(SnotBodyClipTest, ATipDroppedOnTheHeroLinksItAndTheRopePullsTheHero) {
    SnotBodyClip& tentacle = LoadTentacleAndHero();
    // Layer 4 is the resting layer for tentacles; a drag lifts it to 5.
    EXPECT_EQ(tentacle.Container()->Layer(), 4);
    ASSERT_NE(tentacle.RootEye(), nullptr);
    EXPECT_EQ(typeid(*tentacle.RootEye()), typeid(SnotEye));
    EXPECT_EQ(tentacle.Snot().RootBody().UserData(), tentacle.RootEye().get());
    EXPECT_EQ(tentacle.Snot().AnchorBody(), Builder().GroundBody());
    int links = 0;
    tentacle.LinkEvent().AddListener([&links] { ++links; });

    harness.TouchDown(1, tentacle.Body().Position());
    harness.Step();
    ASSERT_TRUE(tentacle.IsDragged());
    EXPECT_EQ(Game().TouchOwner(*tentacle.DragTouch()), &tentacle);
    // While held, the tip is static, so the finger places it directly.
    EXPECT_EQ(tentacle.Body().Type(), b2_staticBody);
    EXPECT_EQ(tentacle.Container()->Layer(), 5) << "a dragged tentacle draws above the others";
    EXPECT_FALSE(tentacle.RootDetached()) << "a rope hanging from the ground keeps its root";
    EXPECT_TRUE(tentacle.Snot().RootJoint().IsValid());
    // The springs keep their design values while the tip is static, and again once it is dynamic.
    const DistanceJointHandle last(tentacle.Snot().Joints().back());
    ASSERT_TRUE(last.IsValid());
    EXPECT_FLOAT_EQ(last.FrequencyHz(), 5.0f);
    EXPECT_FLOAT_EQ(last.DampingRatio(), 0.1f);
    const float draggedStiffness = last.Stiffness();
    EXPECT_GT(draggedStiffness, 0.0f);

    for (int i = 0; i < 20 && !tentacle.IsLinked(); ++i) {
        harness.TouchMove(1, HeroOf().Body().Position());
        harness.Step();
    }
    ASSERT_TRUE(tentacle.IsLinked());
    EXPECT_EQ(links, 1);
    EXPECT_EQ(tentacle.Linked(), HeroLink());
    EXPECT_EQ(HeroOf().LinkCount(), 1);
    // A link registers one destroy action on the hero; the release test expects it to be gone
    // again.
    EXPECT_EQ(HeroOf().DestroyActionCount(), 1u);
    EXPECT_FALSE(tentacle.IsDragged()) << "the link ends the drag";
    EXPECT_EQ(tentacle.Body().Type(), b2_dynamicBody);
    EXPECT_EQ(tentacle.LinkJoint().BodyA(), tentacle.Body());
    EXPECT_EQ(tentacle.LinkJoint().BodyB(), HeroOf().Body());
    EXPECT_TRUE(tentacle.RootMonsterEye()->Open());
    // A linked tip reports its end at the hero's position.
    EXPECT_EQ(tentacle.EndPosition(), HeroOf().Body().Position());
    EXPECT_FLOAT_EQ(last.FrequencyHz(), 5.0f);
    EXPECT_FLOAT_EQ(last.DampingRatio(), 0.1f);
    EXPECT_NE(last.Stiffness(), draggedStiffness) << "recomputed for the dynamic tip";
    harness.TouchUp(1);
    harness.Step();
    EXPECT_TRUE(tentacle.IsLinked());

    // The rope, three metres long, pulls the hero toward its root.
    const Vector2 root = tentacle.Snot().RootBody().Position();
    const float before = Distance(HeroOf().Body().Position(), root);
    harness.Step(60);
    EXPECT_LT(Distance(HeroOf().Body().Position(), root), before - 1.0f);
    EXPECT_TRUE(tentacle.IsLinked());
}

// Every part's linear damping: 0.5 hanging free, 3 while dragged, 0.5 once the drag ends, 0 while
// linked, 0.5 again after the release. A link made by the drag itself ends the drag at once, so
// the tentacle ends at 0.5 then. The container's layer follows the same steps: 4 among the other
// tentacles, 5 above them while dragged and after a link made in the grace time (no drag is left to
// end then), 4 again when a drag ends or a link is let go.
TEST_F(SnotBodyClipTest, ThePartsDampingFollowsTheTentaclesState) {
    SnotBodyClip& tentacle = LoadTentacleAndHero();
    // Reads the layer afresh on each call.
    auto layer = [&tentacle] { return tentacle.Container()->Layer(); };
    // Asserts that every rope part shares one damping value and returns it, so each check covers
    // the whole rope.
    auto damping = [&tentacle] {
        const float first = tentacle.Snot().Parts().front().LinearDamping();
        for (const BodyHandle& part : tentacle.Snot().Parts()) {
            EXPECT_EQ(part.LinearDamping(), first);
        }
        return first;
    };
    EXPECT_EQ(damping(), 0.5f);
    harness.TouchDown(1, tentacle.Body().Position());
    harness.Step();
    ASSERT_TRUE(tentacle.IsDragged());
    EXPECT_EQ(damping(), 3.0f);
    EXPECT_EQ(layer(), 5);
    // The tip is dragged to (11, 4) and let go there, away from the hero at x = 14, so the drag
    // ends without a link.
    harness.TouchMove(1, {11, 4});
    harness.Step();
    harness.TouchUp(1);
    harness.Step();
    ASSERT_FALSE(tentacle.IsDragged());
    EXPECT_EQ(damping(), 0.5f);
    EXPECT_EQ(layer(), 4);
    // Let go just short of the hero, it links in the grace time after the drag.
    HeroOf().Body().SetTransform(tentacle.Body().Position() + Vector2(1, 0), 0);
    HeroOf().Body().SetLinearVelocity(Vector2());
    harness.Step(2);
    ASSERT_TRUE(tentacle.IsLinked());
    EXPECT_EQ(damping(), 0.0f);
    EXPECT_EQ(layer(), 5);
    // A tap on the root releases the link; the state goes back to 0.5 and layer 4.
    Tap(2, tentacle.Snot().RootBody().Position());
    ASSERT_FALSE(tentacle.IsLinked());
    EXPECT_EQ(damping(), 0.5f);
    EXPECT_EQ(layer(), 4);
    // Forty frames pass before relinking, so the released tip has settled.
    harness.Step(40);
    // Here the drag itself makes the link, so the drag ends at once and both values fall back to
    // the undragged 0.5 and 4.
    ASSERT_TRUE(LinkToHero(3, tentacle));
    EXPECT_EQ(damping(), 0.5f);
    EXPECT_EQ(layer(), 4);
}

// Letting go of the hero gives the tip one pull of 10 toward the root. Right after the release the
// tip is cut free of all else that moves it (its rope, gravity, damping) and stopped: one physics
// step (half a frame at the play screen's 1.2 times the clock, 1/100 s) then leaves it moving toward
// the root at that force over its mass for the step, and the next step adds nothing.
TEST_F(SnotBodyClipTest, ALinkLetGoPullsTheTipTowardTheRootOnce) {
    SnotBodyClip& tentacle = LoadTentacleAndHero();
    ASSERT_TRUE(LinkToHero(1, tentacle));
    // Thirty linked frames let the rope settle before the tip's direction to the root is measured.
    harness.Step(30);
    const BodyHandle tip = tentacle.Body();
    // The direction from the tip to the rope's anchor is taken before the release, the way the
    // pull is meant to go.
    const Vector2 toRoot = (tentacle.Snot().AnchorWorldPoint() - tip.Position()).Normalized();
    tentacle.ReleaseSnot();
    ASSERT_FALSE(tentacle.IsLinked());
    // With the last rope joint destroyed and the tip's velocity, gravity and damping zeroed, only
    // the release pull can move it in the next step.
    tentacle.Snot().Joints().back().Destroy();
    tip.SetLinearVelocity(Vector2());
    tip.SetGravityScale(0);
    tip.SetLinearDamping(0);
    harness.Step();
    // Force over mass over 100 steps a second: a tip of mass 0.5 would gain 10 / 0.5 / 100 = 0.2
    // m/s toward the root.
    const Vector2 expected = toRoot * (10.0f / tip.Mass() / 100);
    const Vector2 velocity = tip.LinearVelocity();
    // The tolerance is 2% of the expected speed on each axis.
    EXPECT_NEAR(velocity.X, expected.X, 0.02f * expected.Length());
    EXPECT_NEAR(velocity.Y, expected.Y, 0.02f * expected.Length());
    // A second step must leave the velocity unchanged, which shows the pull is applied only once.
    harness.Step();
    EXPECT_NEAR(Distance(tip.LinearVelocity(), velocity), 0, 0.02f * expected.Length()) << "once";
}

// With the hero and a balloon both within reach of the finger, the tip links to the nearer one.
TEST_F(SnotBodyClipTest, TheTipLinksTheNearerOfTwoBodiesInReach) {
    struct Case {
        const char* what;
        // Fraction of the way from the hero to the balloon where the finger is placed.
        float along;  // from the hero (0) to the balloon (1)
        bool balloon;
    };
    const Case cases[] = {
        {"nearer the hero", 0.35f, false},
        {"nearer the balloon", 0.65f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case reloads, with the tentacle at x = 15 between the hero at x = 14 and the
        // balloon at (16.5, 1.5).
        LoadHero(OnFloor(14), {Tentacle({15, 8}, {15, 5}), Testing::BalloonItem({16.5f, 1.5f})});
        harness.Step(FramesUntilPlaying);
        SnotBodyClip& tentacle = *ClipsOf<SnotBodyClip>().front();
        auto& balloon = Testing::ClipOf<BaloonBodyClip>(Builder(), "balloon");
        ASSERT_EQ(balloon.Body().Type(), b2_dynamicBody);
        const Vector2 hero = HeroOf().Body().Position();
        // A point on the segment from the hero to the balloon, at 0.35 or 0.65 of its length.
        const Vector2 point = hero + (balloon.Body().Position() - hero) * c.along;
        // Both bodies must be within 2 m of the finger, so both are in reach and only nearness
        // decides.
        ASSERT_LT(Distance(point, hero), 2.0f);
        ASSERT_LT(Distance(point, balloon.Body().Position()), 2.0f);
        harness.TouchDown(1, tentacle.Body().Position());
        harness.Step();
        // One move to the point and one frame: the link happens while the finger is still down.
        harness.TouchMove(1, point);
        harness.Step();
        ASSERT_TRUE(tentacle.IsLinked());
        EXPECT_EQ(tentacle.Linked() == &balloon, c.balloon);
        EXPECT_EQ(balloon.LinkCount(), c.balloon ? 1 : 0);
        EXPECT_EQ(HeroOf().LinkCount(), c.balloon ? 0 : 1);
        harness.TouchUp(1);
        harness.Step();
    }
}

TEST_F(SnotBodyClipTest, ATapOnTheRootEyeReleasesButATapThatWandersOffDoesNot) {
    SnotBodyClip& tentacle = LoadTentacleAndHero();
    ASSERT_TRUE(LinkToHero(1, tentacle));
    int releases = 0;
    tentacle.ReleaseEvent().AddListener([&releases] { ++releases; });
    const Vector2 root = tentacle.Snot().RootBody().Position();

    // Away from the root: the eye gives the touch back and releases nothing.
    harness.TouchDown(2, root);
    harness.Step();
    EXPECT_EQ(tentacle.RootEye()->Priority(root), 1);
    EXPECT_TRUE(tentacle.RootEye()->Pressed());
    // Carrying the touch 3 m off unpresses the eye, so the later lift releases nothing.
    harness.TouchMove(2, root + Vector2(3, 0));
    harness.Step();
    EXPECT_FALSE(tentacle.RootEye()->Pressed());
    harness.TouchUp(2);
    harness.Step();
    EXPECT_TRUE(tentacle.IsLinked());
    EXPECT_EQ(releases, 0);

    // A tap releases.
    Tap(3, root);
    EXPECT_FALSE(tentacle.IsLinked());
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(tentacle.Linked(), nullptr);
    EXPECT_EQ(HeroOf().LinkCount(), 0);
    EXPECT_EQ(HeroOf().DestroyActionCount(), 0u);
    EXPECT_FALSE(tentacle.LinkJoint().IsValid());
    // No joint left on the hero's body may involve the tip.
    for (const JointHandle& joint : HeroOf().Body().Joints()) {
        EXPECT_FALSE(joint.BodyA() == tentacle.Body() || joint.BodyB() == tentacle.Body());
    }
    EXPECT_FALSE(tentacle.RootMonsterEye()->Open());
    EXPECT_EQ(tentacle.Container()->Layer(), 4);
    // Once free, the plain eye drops to priority -10, below the movable eye's 0.
    EXPECT_EQ(tentacle.RootEye()->Priority(root), -10);
}

// A touch on the root eye that ends within 1.8333334 m of the root releases the link; one that
// wandered farther releases nothing, and the eye gives it back to the play screen at once.
TEST_F(SnotBodyClipTest, ATapOnTheRootEyeCountsOnlyWithinItsRadius) {
    struct Case {
        float away;  // metres from the root where the touch ends
        bool released;
    };
    // 1.75 m lies inside the 1.8333 m radius and 1.9 m outside it.
    const Case cases[] = {{1.75f, true}, {1.9f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.away);
        SnotBodyClip& tentacle = LoadTentacleAndHero();
        ASSERT_TRUE(LinkToHero(1, tentacle));
        const Vector2 root = tentacle.Snot().RootBody().Position();
        harness.TouchDown(2, root);
        harness.Step();
        harness.TouchMove(2, root + Vector2(0, c.away));
        harness.Step();
        // Inside the radius the eye stays pressed and keeps the touch; outside it, the touch is
        // back among the free touches before the finger lifts.
        EXPECT_EQ(tentacle.RootEye()->Pressed(), c.released);
        EXPECT_EQ(Game().FreeTouches().size(), c.released ? 0u : 1u);
        harness.TouchUp(2);
        harness.Step();
        EXPECT_EQ(tentacle.IsLinked(), !c.released);
    }
}

TEST_F(SnotBodyClipTest, ALinkedOrDisabledTentacleRefusesTouches) {
    SnotBodyClip& tentacle = LoadTentacleAndHero();
    ASSERT_TRUE(LinkToHero(1, tentacle));
    // A linked tip takes no drag.
    harness.TouchDown(2, tentacle.Body().Position());
    harness.Step();
    EXPECT_FALSE(tentacle.IsDragged());
    harness.TouchUp(2);
    harness.Step();

    Tap(3, tentacle.Snot().RootBody().Position());
    ASSERT_FALSE(tentacle.IsLinked());
    // A disabled tentacle fades to half opacity by 0.05 a frame.
    tentacle.SetEnabled(false);
    harness.Step();
    EXPECT_NEAR(tentacle.Sprite()->OpacityFloat(), 0.95f, 1e-5f);
    harness.Step(4);
    EXPECT_NEAR(tentacle.Sprite()->OpacityFloat(), 0.75f, 1e-5f);
    harness.Step(5);
    EXPECT_FLOAT_EQ(tentacle.Sprite()->OpacityFloat(), 0.5f);
    // While disabled, a touch on the tip starts no drag.
    harness.TouchDown(4, tentacle.Body().Position());
    harness.Step();
    EXPECT_FALSE(tentacle.IsDragged());
    harness.TouchUp(4);
    // Re-enabled before the next frame, the opacity climbs from 0.5: one frame gives 0.55, and ten
    // reach 1.0.
    tentacle.SetEnabled(true);
    harness.Step();
    EXPECT_NEAR(tentacle.Sprite()->OpacityFloat(), 0.55f, 1e-5f);
    harness.Step(9);
    EXPECT_FLOAT_EQ(tentacle.Sprite()->OpacityFloat(), 1.0f);
}

TEST_F(SnotBodyClipTest, TheRootJointGoesOnlyForRopesWithoutAChainToAStaticBody) {
    struct Case {
        const char* name;
        bool onCrate;
        bool dynamicDrag;
        bool detaches;
    } cases[] = {
        {"hanging from the ground", false, false, false},
        {"dynamic drag from the ground", false, true, true},
        {"hanging from a loose crate", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // On the crate, the rope starts at the crate's own centre, so the crate is its anchor
        // body.
        const Vector2 start = c.onCrate ? Vector2(20, 1.5f) : Vector2(20, 8);
        std::vector<std::shared_ptr<Hashtable>> items;
        if (c.onCrate) {
            items.push_back(Box("crate", {20, 1.5f}, {1, 0.5f}, {{"dynamic", "true"}}));
        }
        items.push_back(
            Tentacle(start, start + Vector2(-2, 2), {{"dynamicDrag", c.dynamicDrag ? "true" : "false"}}));
        LoadHero(OnFloor(4), items);
        harness.Step(30);
        SnotBodyClip& tentacle = *ClipsOf<SnotBodyClip>().front();
        const BodyHandle anchor = tentacle.Snot().AnchorBody();
        EXPECT_EQ(anchor == Builder().GroundBody(), !c.onCrate);
        // A rope that will detach is not connected to a static body; the ground-hung rope with a
        // plain drag is.
        EXPECT_EQ(tentacle.IsConnectedToStatic(), !c.detaches);

        harness.TouchDown(1, tentacle.Body().Position());
        harness.Step();
        ASSERT_TRUE(tentacle.IsDragged());
        // Only while dragged is the root detached, and only in the dynamic-drag and loose-crate
        // cases.
        EXPECT_EQ(tentacle.RootDetached(), c.detaches);
        EXPECT_EQ(tentacle.Snot().RootJoint().IsValid(), !c.detaches);
        // The tip is moved by (1, 1) and held five frames, so the root may shift before the
        // release.
        harness.TouchMove(1, tentacle.Body().Position() + Vector2(1, 1));
        harness.Step(5);
        harness.TouchUp(1);
        harness.Step();
        EXPECT_FALSE(tentacle.RootDetached());
        const RevoluteJointHandle& pin = tentacle.Snot().RootJoint();
        ASSERT_TRUE(pin.IsValid());
        EXPECT_EQ(pin.BodyA(), anchor);
        EXPECT_EQ(pin.BodyB(), tentacle.Snot().RootBody());
        // Re-pinned where the drag left the root.
        EXPECT_NEAR(Distance(pin.AnchorA(), tentacle.Snot().RootBody().Position()), 0, 1e-4);
    }
}

TEST_F(SnotBodyClipTest, ARopeWhoseCrateGoesDuringADragIsPinnedToTheGroundWhereItIsLetGo) {
    LoadHero(OnFloor(4),
             {Box("crate", {20, 1.5f}, {1, 0.5f}, {{"dynamic", "true"}}), Tentacle({20, 1.5f}, {18, 3.5f})});
    harness.Step(30);
    SnotBodyClip& tentacle = *ClipsOf<SnotBodyClip>().front();
    const BodyHandle crate = Builder().BodyById("crate");
    ASSERT_EQ(tentacle.Snot().AnchorBody(), crate);
    harness.TouchDown(1, tentacle.Body().Position());
    harness.Step();
    ASSERT_TRUE(tentacle.RootDetached());
    crate.Destroy();
    harness.Step();
    // Once the crate is gone, both the rope's anchor body and the pending root joint definition
    // fall back to the ground body.
    EXPECT_EQ(tentacle.Snot().AnchorBody(), Builder().GroundBody());
    EXPECT_EQ(tentacle.RootJointDef().BodyA, Builder().GroundBody());
    harness.TouchUp(1);
    harness.Step();
    const RevoluteJointHandle& pin = tentacle.Snot().RootJoint();
    ASSERT_TRUE(pin.IsValid());
    EXPECT_EQ(pin.BodyA(), Builder().GroundBody());
    EXPECT_NEAR(Distance(pin.AnchorA(), tentacle.Snot().RootBody().Position()), 0, 1e-4);
    // Thirty more frames run with the new pin in place.
    harness.Step(30);
}

// A tentacle rooted on a draggable block is drawn in the block's layer just after it, so that the
// block never covers the root, and stays there while its tip is dragged and let go.
TEST_F(SnotBodyClipTest, ATentacleOnABlockDrawsAboveTheBlockWhateverItsTipDoes) {
    // A draggable block whose one shape is a 2 by 0.6 box, with the tentacle rooted on its centre
    // at (20, 6).
    auto block = Item(Config({{"type", "body"},
                              {"id", "block"},
                              {"clipType", "DragableBodyClip"},
                              {"viewType", "McDragSquareView"},
                              {"scale", Vector2(1, 1)},
                              {"scaleX", "1"},
                              {"rotation", "0"}}),
                      {20, 6});
    auto box = std::make_shared<Hashtable>();
    box->Set("config", Config({{"type", "polygon"}}));
    box->Set("position", Vector2(0, 0));
    box->Set("vertices", std::make_shared<List>(List{Vector2(-1, -0.3f), Vector2(1, -0.3f), Vector2(1, 0.3f),
                                                     Vector2(-1, 0.3f)}));
    block->Set("shapes", std::make_shared<List>(List{box}));
    LoadHero(OnFloor(4), {block, Tentacle({20, 6}, {20, 3.5f})});
    harness.Step(FramesUntilPlaying);
    SnotBodyClip& tentacle = *ClipsOf<SnotBodyClip>().front();
    ASSERT_EQ(tentacle.Snot().AnchorBody(), Builder().BodyById("block"));
    const NodePtr blockClip = Builder().ClipById("block")->Clip();
    ASSERT_NE(blockClip, nullptr);
    // True when the tentacle's container shares the block's parent and layer and comes after the
    // block among the parent's children.
    auto drawnAfterTheBlock = [&] {
        const Node* parent = blockClip->Parent();
        if (parent == nullptr || tentacle.Container()->Parent() != parent ||
            tentacle.Container()->Layer() != blockClip->Layer()) {
            return false;
        }
        std::size_t blockAt = 0;
        std::size_t containerAt = 0;
        // Scans every child; if either node is absent its index stays 0, and then the order check
        // cannot pass with the block at 0.
        for (std::size_t i = 0; i < parent->Children().Count(); ++i) {
            blockAt = parent->Children()[i] == blockClip ? i : blockAt;
            containerAt = parent->Children()[i] == tentacle.Container() ? i : containerAt;
        }
        return containerAt > blockAt;
    };
    EXPECT_TRUE(drawnAfterTheBlock());
    harness.TouchDown(1, tentacle.Body().Position());
    harness.Step();
    ASSERT_TRUE(tentacle.IsDragged());
    EXPECT_TRUE(drawnAfterTheBlock());
    harness.TouchUp(1);
    harness.Step();
    EXPECT_TRUE(drawnAfterTheBlock());
}

TEST_F(SnotBodyClipTest, TheSixthLinkOnTheHeroAwardsSpiderAndEveryCountOfSixOrMoreDoesAgain) {
    std::vector<std::string> awards;
    // SetAwardObserver hands back the previous observer, which is restored at the end.
    auto previous =
        XBoxUtil::SetAwardObserver([&awards](std::string_view name) { awards.emplace_back(name); });
    std::vector<std::shared_ptr<Hashtable>> items;
    // Seven tentacles at x = 7 to 13, each 1 m apart, around the hero at x = 10.
    for (int i = 0; i < 7; ++i) {
        const float x = 7.0f + static_cast<float>(i);
        items.push_back(Tentacle({x, 6}, {x, 4}));
    }
    LoadHero(OnFloor(10), items);
    harness.Step(FramesUntilPlaying);
    std::vector<SnotBodyClip*> tentacles = ClipsOf<SnotBodyClip>();
    ASSERT_EQ(tentacles.size(), 7u);
    // Awards recorded after each link: none for links one to five, one at the sixth, and another
    // at the seventh.
    const int expectedAwards[] = {0, 0, 0, 0, 0, 1, 2};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(LinkToHero(i + 1, *tentacles[static_cast<std::size_t>(i)]));
        EXPECT_EQ(HeroOf().LinkCount(), i + 1);
        EXPECT_EQ(static_cast<int>(awards.size()), expectedAwards[i]);
    }
    // From seven to six: "spider" again; from six to five: not.
    tentacles[6]->ReleaseSnot();
    EXPECT_EQ(HeroOf().LinkCount(), 6);
    EXPECT_EQ(awards.size(), 3u);
    tentacles[5]->ReleaseSnot();
    EXPECT_EQ(HeroOf().LinkCount(), 5);
    EXPECT_EQ(awards.size(), 3u);
    for (const std::string& award : awards) {
        EXPECT_EQ(award, "spider");
    }
    XBoxUtil::SetAwardObserver(previous);
}

TEST_F(SnotBodyClipTest, TheHerosDestroyActionsReleaseTheTentacleAtItsNextUpdate) {
    SnotBodyClip& tentacle = LoadTentacleAndHero();
    ASSERT_TRUE(LinkToHero(1, tentacle));
    // A restart runs the hero's destroy actions; the tentacle only queues its release.
    HeroOf().Restart();
    EXPECT_TRUE(tentacle.ReleaseRequested());
    EXPECT_TRUE(tentacle.IsLinked()) << "not during the destroy actions";
    EXPECT_EQ(HeroOf().LinkCount(), 1);
    // The queued release takes effect on the next frame, clearing the link, the request, and the
    // hero's destroy action.
    harness.Step();
    EXPECT_FALSE(tentacle.IsLinked());
    EXPECT_FALSE(tentacle.ReleaseRequested());
    EXPECT_EQ(HeroOf().LinkCount(), 0);
    EXPECT_EQ(HeroOf().DestroyActionCount(), 0u);
}

TEST_F(SnotBodyClipTest, ATipLetGoJustShortOfTheHeroStillLinksForThreeTenthsOfASecond) {
    struct Case {
        int frames;
        bool links;
    } cases[] = {{12, true}, {24, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        SnotBodyClip& tentacle = LoadTentacleAndHero();
        // Drags the tip to (11, 4) and lets go, short of the hero.
        Drag(1, tentacle, {11, 4});
        ASSERT_FALSE(tentacle.IsLinked());
        // Letting go stamps a positive drag end time, which starts the grace period.
        EXPECT_GT(tentacle.DragEndTime(), 0);
        // Waiting frames - 1 and then stepping twice gives the link a chance on frames 12 and 13,
        // or 24 and 25.
        harness.Step(c.frames - 1);
        HeroOf().Body().SetTransform(tentacle.Body().Position() + Vector2(1, 0), 0);
        HeroOf().Body().SetLinearVelocity(Vector2());
        harness.Step(2);
        EXPECT_EQ(tentacle.IsLinked(), c.links);
        if (c.links) {
            EXPECT_EQ(tentacle.DragEndTime(), 0) << "the link ends the grace period";
        }
    }
}

TEST_F(SnotBodyClipTest, AFingerFarAwayHoldsTheTipOnTheCircleOfTheReach) {
    LoadHero(OnFloor(4), {Tentacle({16, 12}, {16, 11})});
    harness.Step(30);
    SnotBodyClip& tentacle = *ClipsOf<SnotBodyClip>().front();
    // The tip's reach from the root is 2.6 rope lengths.
    const float reach = tentacle.RopeLength() * 2.6f;
    harness.TouchDown(1, tentacle.Body().Position());
    harness.Step();
    // The finger is placed 10 rope lengths out, far past the reach.
    harness.TouchMove(1, tentacle.Snot().RootBody().Position() + Vector2(10 * tentacle.RopeLength(), 0));
    harness.Step(30);
    // After 30 frames the tip lies on the reach circle, within 0.01 m.
    EXPECT_NEAR(Distance(tentacle.Body().Position(), tentacle.Snot().RootBody().Position()), reach, 0.01f);
    tentacle.Restart();
    // A restart sets the drag end time to -1. It reads 0 after a link ends the grace period and a
    // positive value after a drag.
    EXPECT_EQ(tentacle.DragEndTime(), -1);
}

TEST_F(SnotBodyClipTest, TheLookChoosesArtBandHighlightAndTail) {
    struct Case {
        int chapter;
        const char* start;
        const char* end;
        const std::type_info& band;
        const char* highlight;  // none in the black look
        bool tail;
    } cases[] = {
        {0, "McSnotStart", "McSnotEnd", typeid(SpringSnotSprite), "common/McSnotEndHighlite", false},
        {1, "McSnotStartBlack", "McSnotEndBlack", typeid(BlackSnotSprite), nullptr, true},
        {3, "McSnotStartWhite", "McSnotEndWhite", typeid(WhiteSnotSprite), "common/McSnotEndHighlite", false},
        {4, "McSnotStart", "McSnotEnd", typeid(SpringSnotSprite), "common/McSnotEndHighlite", false},
        {5, "McSnotStart", "McSnotEnd", typeid(SpringSnotSprite), "newFriend/McSnotEndHighlite_7", false},
        {6, "McSnotStart_6", "McSnotEnd_6", typeid(GreenSnotSprite), "common/McSnotEndHighlite", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chapter);
        SnotBodyClip& tentacle = LoadTentacleAndHero(c.chapter);
        EXPECT_EQ(typeid(*tentacle.Sprite()), c.band);
        if (c.highlight != nullptr) {
            ASSERT_NE(tentacle.Highlight(), nullptr);
            EXPECT_EQ(ArtOf(tentacle.Highlight()), c.highlight);
            EXPECT_EQ(tentacle.Highlight()->Position(), tentacle.EndClip()->Position());
            // The highlight's opacity stays between 80/255 and 160/255.
            EXPECT_GE(tentacle.Highlight()->OpacityFloat(), 80.0f / 255.0f);
            EXPECT_LE(tentacle.Highlight()->OpacityFloat(), 160.0f / 255.0f);
        } else {
            EXPECT_EQ(tentacle.Highlight(), nullptr);
        }
        EXPECT_EQ(tentacle.Tail() != nullptr, c.tail);
        if (c.tail) {
            // Both tailed looks, chapters 1 and 6, expect a tail 20 wide on layer 3 that already
            // has points.
            EXPECT_EQ(tentacle.Tail()->Width(), 20.0f);
            EXPECT_EQ(tentacle.Tail()->Layer(), 3);
            EXPECT_FALSE(tentacle.Tail()->Points().empty());
        }
        // The root art sits on the root; the eye on the root art.
        EXPECT_EQ(tentacle.Eye()->Position(), tentacle.StartClip()->Position());
        const auto& children = tentacle.Container()->Children();
        // The eye is the container's last child, so it draws over the root art.
        EXPECT_EQ(children[children.Count() - 1], tentacle.Eye());
    }
}

TEST_F(SnotBodyClipTest, BlinksOpenTheEyeAndLightTheBandNowAndThen) {
    SnotBodyClip& tentacle = LoadTentacleAndHero();
    auto* band = dynamic_cast<SpringSnotSprite*>(tentacle.Sprite().get());
    ASSERT_NE(band, nullptr);
    // The first blink comes within two seconds of the start and lasts two to five.
    ASSERT_TRUE(StepUntil([&] { return tentacle.Blinking(); }, 120));
    // The band lights one frame after the blink starts.
    harness.Step();
    EXPECT_TRUE(band->Lit());
    EXPECT_TRUE(tentacle.RootMonsterEye()->Open());
    // The blink must end within 320 more frames; the band goes dark one frame after the eye
    // closes.
    ASSERT_TRUE(StepUntil([&] { return !tentacle.Blinking(); }, 320));
    EXPECT_FALSE(tentacle.RootMonsterEye()->Open());
    harness.Step();
    EXPECT_FALSE(band->Lit());
}

TEST_F(SnotBodyClipTest, ARopeStartingOnAGroundPartHangsFromTheGroundBody) {
    auto points = std::make_shared<List>();
    // A plasticine ground outline whose top edge runs along y = 4.
    for (Vector2 point :
         {Vector2(-1, 4), Vector2(11, 4), Vector2(21, 4), Vector2(33, 4), Vector2(33, -1), Vector2(-1, -1)}) {
        points->Add(point);
    }
    auto ground =
        Item(Config({{"type", "plasticine"}, {"clipType", "PlasticineBodyClip"}, {"id", "ground"}}), {0, 0});
    ground->Set("points", points);
    // The start at y = 3.95 is just inside the ground's top edge.
    const Vector2 start(10, 3.95f);
    LoadHero(OnFloor(4), {ground, Tentacle(start, {10, 7})}, false);
    bool onPart = false;
    // Checks the world at the start point for a fixture that belongs to a PlasticinePartBodyClip,
    // proving the rope starts on a ground part.
    for (const FixtureHandle& fixture : FarseerUtil::Query(Builder().World(), start)) {
        onPart = onPart || dynamic_cast<PlasticinePartBodyClip*>(fixture.Body().UserData()) != nullptr;
    }
    ASSERT_TRUE(onPart) << "the start lies on a ground part";
    SnotBodyClip& tentacle = *ClipsOf<SnotBodyClip>().front();
    // The rope hangs from the ground body, not from the part found there.
    EXPECT_EQ(tentacle.Snot().AnchorBody(), Builder().GroundBody());
    EXPECT_EQ(tentacle.Snot().RootJoint().BodyA(), Builder().GroundBody());
}

// The tentacle's sounds, each at half volume: a grab plays "leapOn1"; a link one sound of the
// plain tentacle's group or of the strong one's; a release one of its own group; a tap on the root
// eye of a tentacle that holds nothing plays none. A rope of 3 m hangs from (12, 5) beside the hero
// resting at x = 14: the tip of either kind reaches it.
class TentacleSoundTest : public SnotBodyClipTest {
protected:
    // Every sound played during the test goes to the recording backend; the destructor unsets it
    // so that later tests do not record.
    TentacleSoundTest() { SoundManager::SetBackend(&audio); }
    ~TentacleSoundTest() override { SoundManager::SetBackend(nullptr); }

    // Finger 1 grabs the tip.
    void Grab(SnotBodyClip& tentacle) {
        harness.TouchDown(1, tentacle.Body().Position());
        harness.Step();
    }
    // Finger 1, holding the tip, carries it toward the hero until it links; the finger stays down.
    void CarryOnToHero(SnotBodyClip& tentacle) {
        for (int i = 0; i < 20 && !tentacle.IsLinked(); ++i) {
            harness.TouchMove(1, HeroOf().Body().Position());
            harness.Step();
        }
        ASSERT_TRUE(tentacle.IsLinked());
    }

    Velvane::Testing::RecordingAudio audio;
};

TEST_F(TentacleSoundTest, AGrabALinkAndAReleaseEachPlayOneSoundOfTheirGroup) {
    using Step = std::function<void(SnotBodyClip&)>;
    // The before step for cases that need no preparation.
    const Step nothing = [](SnotBodyClip&) {};
    const Step grab = [this](SnotBodyClip& tentacle) { Grab(tentacle); };
    const Step carry = [this](SnotBodyClip& tentacle) { CarryOnToHero(tentacle); };
    const Step link = [this](SnotBodyClip& tentacle) {
        Grab(tentacle);
        CarryOnToHero(tentacle);
        harness.TouchUp(1);
        harness.Step();
    };
    // The tap uses finger 2, so it never clashes with finger 1 from grab or link.
    const Step tapRoot = [this](SnotBodyClip& tentacle) { Tap(2, tentacle.Snot().RootBody().Position()); };
    struct Case {
        const char* what;
        bool strong;
        // Run before the recording is cleared, so its sounds do not count.
        Step before;                     // not listened to
        Step action;                     // its sounds are recorded
        std::vector<std::string> group;  // one of these plays; none when empty
    };
    const std::vector<std::string> leapOff = {"leapOn2", "leapOn3", "newClip1"};
    const Case cases[] = {
        {"a grab", false, nothing, grab, {"leapOn1"}},
        {"a plain tentacle's link", false, grab, carry, {"leapOn1", "newClip"}},
        {"a strong tentacle's link", true, grab, carry, {"rope2", "rope3", "rope5"}},
        {"a release", false, link, tapRoot, leapOff},
        {"a strong tentacle's release", true, link, tapRoot, leapOff},
        {"a tap on the eye of a free tentacle", false, nothing, tapRoot, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadHero(OnFloor(14), {c.strong ? Rope("strongSnot", "StrongSnotBodyClip", {12, 5}, {12, 2})
                                        : Tentacle({12, 5}, {12, 2})});
        harness.Step(FramesUntilPlaying);
        SnotBodyClip& tentacle = *ClipsOf<SnotBodyClip>().front();
        // Prepares the case, then clears the recording, so only the action's sounds are recorded.
        c.before(tentacle);
        audio.Sounds.clear();
        c.action(tentacle);
        const std::vector<std::string> played = audio.SoundNames();
        // Volume of the first recorded sound, or 0 when none played.
        const float volume = audio.Sounds.empty() ? 0 : audio.Sounds.front().Volume;
        harness.TouchUp(1);
        harness.Step();
        // The free tentacle's tap case must play nothing at all.
        if (c.group.empty()) {
            EXPECT_TRUE(played.empty()) << ::testing::PrintToString(played);
            continue;
        }
        // Exactly one sound, drawn from the case's group, played at half volume.
        ASSERT_EQ(played.size(), 1u) << ::testing::PrintToString(played);
        EXPECT_NE(std::find(c.group.begin(), c.group.end(), played.front()), c.group.end()) << played.front();
        EXPECT_FLOAT_EQ(volume, 0.5f);
    }
}

}  // namespace
}  // namespace Velvane::Gameplay
