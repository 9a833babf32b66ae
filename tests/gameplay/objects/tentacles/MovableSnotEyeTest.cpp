/*
 * Tests a tentacle whose root eye can be dragged: the root leaves its home point, snaps to free
 * anchor points, returns home at a speed set by the distance, and gives its touch back on a
 * restart. Each test builds its level with LoadMovable, a tentacle rooted at Home plus any
 * SnotPoint items, through the TentacleFixture. It then drives fingers through the harness and
 * steps frames before each assertion, so the eye's state has been updated. The home point belongs
 * to the root eye. The item points are the level's own clips, and the play screen lists both kinds
 * in Game().SnotPoints(). Looping tests call LoadMovable again for every case.
 */
#include <box2d/b2_body.h>
#include <box2d/b2_shape.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "gameplay/objects/strips/SnotSprite.h"
#include "gameplay/objects/tentacles/MovableSnotEye.h"
#include "gameplay/objects/tentacles/SnotPoint.h"
#include "tests/gameplay/objects/tentacles/TentacleFixture.h"

namespace Velvane::Gameplay {
namespace {

using Testing::TentacleFixture;

class MovableSnotEyeTest : public TentacleFixture {
protected:
    // Root of every movable tentacle here, with the tentacle's other end at Home + (0, -2).
    static constexpr Vector2 Home{6, 10};

    // The 0.3 radius is the item's own body; the first test expects the built point to replace
    // that body with a sensor circle of its own size.
    static std::shared_ptr<Hashtable> Point(const std::string& id, Vector2 at) {
        auto item = Round("SnotPoint", id, at, 0.3f, false);
        return item;
    }

    // A movable tentacle rooted at Home, the hero on the floor, and anchor points.
    SnotBodyClip& LoadMovable(std::vector<std::shared_ptr<Hashtable>> points = {}) {
        // Inserted ahead of the given points, so the tentacle is always the level's first item.
        points.insert(points.begin(), Tentacle(Home, Home + Vector2(0, -2), {{"movable", "true"}}));
        LoadHero(OnFloor(20), points);
        // Thirty frames pass before the clip is handed out, so callers see the level after its
        // first updates.
        harness.Step(30);
        return *ClipsOf<SnotBodyClip>().front();
    }

    MovableSnotEye& EyeOf(SnotBodyClip& tentacle) {
        // A reference dynamic_cast throws std::bad_cast when the root eye is not a MovableSnotEye,
        // so a tentacle that is not movable fails loudly instead of giving null.
        return dynamic_cast<MovableSnotEye&>(*tentacle.RootEye());
    }

    // A finger on the root eye walks to the point, a tenth of the way a frame, and holds there.
    void MoveRoot(int finger, SnotBodyClip& tentacle, Vector2 to, int holdFrames = 40, int steps = 10) {
        // Starts from the root body's current position, not from Home, so a second call carries on
        // from wherever the root is.
        const Vector2 from = tentacle.Snot().RootBody().Position();
        // The finger goes down and one frame is stepped before it moves, so the eye holds the
        // touch before the first move.
        harness.TouchDown(finger, from);
        harness.Step();
        for (int i = 1; i <= steps; ++i) {
            // With steps = 10 and i = 5, the finger goes to from + (to - from) * 0.5, halfway. The
            // last move, i = steps, lands exactly on to.
            harness.TouchMove(finger,
                              from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            harness.Step();
        }
        // The finger stays down for holdFrames more frames at the end point; callers lift it
        // themselves.
        harness.Step(holdFrames);
    }
};

TEST_F(MovableSnotEyeTest, AnchorPointsReplaceTheirItemsBodiesAndTheRootHasAHomePoint) {
    SnotBodyClip& tentacle = LoadMovable({Point("p1", {14, 10})});
    ASSERT_TRUE(tentacle.Movable());
    EXPECT_EQ(typeid(*tentacle.RootEye()), typeid(MovableSnotEye));
    // A movable root eye comes before a free tentacle's other objects, after a linked one's.
    EXPECT_EQ(EyeOf(tentacle).Priority(Home), 0);
    // The home point is made by the eye itself, and it holds the root from the start.
    SnotPoint* home = EyeOf(tentacle).HomePoint();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(EyeOf(tentacle).Point(), home);
    EXPECT_TRUE(home->Occupied());
    EXPECT_EQ(home->Body().Position(), Home);

    // Only the level's item is a SnotPoint clip: the home point is not among the clips, yet the
    // play screen lists two points.
    std::vector<SnotPoint*> items = ClipsOf<SnotPoint>();
    ASSERT_EQ(items.size(), 1u);
    SnotPoint& item = *items.front();
    EXPECT_FALSE(item.Occupied());
    EXPECT_TRUE(item.Bright());
    // The item's own body went; the point's body is a static sensor circle in its place, under the
    // item's id.
    EXPECT_EQ(Builder().BodyById("p1"), item.Body());
    EXPECT_EQ(item.Body().Type(), b2_staticBody);
    EXPECT_EQ(item.Body().Position(), Vector2(14, 10));
    ASSERT_EQ(item.Body().Fixtures().size(), 1u);
    EXPECT_TRUE(item.Body().Fixtures().front().IsSensor());
    // 20 design units at 30 per metre, about 0.667 m, however big the item's own round was.
    EXPECT_FLOAT_EQ(item.Body().Fixtures().front().Shape()->m_radius, 20.0f / 30.0f);
    EXPECT_EQ(ArtOf(item.Sprite()), "chapter6/McSnotPoint");
    EXPECT_EQ(item.Sprite()->Layer(), 3);
    // Both are listed by the play screen, the home point first.
    const auto& listed = Game().SnotPoints();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0], home);
    EXPECT_EQ(listed[1], &item);
}

TEST_F(MovableSnotEyeTest, ARootDraggedNearFreePointsSnapsToTheLaterOneAndStaysThereWhenLetGo) {
    // Two free points 0.5 m apart, both far from Home.
    SnotBodyClip& tentacle = LoadMovable({Point("p1", {14, 10}), Point("p2", {14.5f, 10})});
    MovableSnotEye& eye = EyeOf(tentacle);
    SnotPoint* home = eye.HomePoint();
    std::vector<SnotPoint*> items = ClipsOf<SnotPoint>();
    int freed = 0;
    // Counts how often the home point reports being freed; leaving it once must fire exactly once.
    home->FreedEvent().AddListener([&freed] { ++freed; });

    // The finger jumps near both at once.
    MoveRoot(1, tentacle, {14.3f, 10}, 40, 1);
    EXPECT_TRUE(eye.Moving());
    EXPECT_FALSE(tentacle.Enabled());
    // While the root moves, its pin is gone and its body is kinematic, so the finger places it
    // directly.
    EXPECT_TRUE(eye.JointRemoved());
    EXPECT_FALSE(tentacle.Snot().RootJoint().IsValid());
    EXPECT_EQ(tentacle.Snot().RootBody().Type(), b2_kinematicBody);
    EXPECT_EQ(eye.Point(), items[1]) << "the later of two free points wins";
    EXPECT_TRUE(items[1]->Occupied());
    EXPECT_FALSE(items[0]->Occupied());
    EXPECT_FALSE(home->Occupied());
    EXPECT_EQ(freed, 1);
    // Snapped onto p2, not left at the finger's 14.3.
    EXPECT_NEAR(Distance(tentacle.Snot().RootBody().Position(), {14.5f, 10}), 0, 1e-3f);
    // A disabled tentacle refuses its tip and fades.
    EXPECT_FLOAT_EQ(tentacle.Sprite()->OpacityFloat(), 0.5f);

    // After the finger lifts, 30 frames let the eye settle the root and pin it again to the anchor
    // body at the point where it was left.
    harness.TouchUp(1);
    harness.Step(30);
    EXPECT_FALSE(eye.Moving());
    EXPECT_TRUE(tentacle.Enabled());
    EXPECT_FALSE(eye.JointRemoved());
    EXPECT_EQ(tentacle.Snot().RootBody().Type(), b2_dynamicBody);
    const RevoluteJointHandle& pin = tentacle.Snot().RootJoint();
    ASSERT_TRUE(pin.IsValid());
    EXPECT_EQ(pin.BodyA(), tentacle.Snot().AnchorBody());
    EXPECT_NEAR(Distance(pin.AnchorA(), {14.5f, 10}), 0, 0.05f);
}

TEST_F(MovableSnotEyeTest, ARootLetGoAwayFromItsPointReturnsAtASpeedByTheDistance) {
    struct Case {
        float distance;
        float speed;
    } cases[] = {{1.0f, 400.0f / 30}, {3.0f, 15.0f}, {20.0f, 50.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        SnotBodyClip& tentacle = LoadMovable();
        MovableSnotEye& eye = EyeOf(tentacle);
        // A point 1 m away is within reach of the root: the finger goes a little further.
        const Vector2 to = Home + Vector2(c.distance, 0);
        // A finger 1 m from the root would stay inside the 1.8333 m zone and never start the move.
        // The root is therefore first carried 3 m out and then brought back to 1 m while it is
        // already moving.
        MoveRoot(1, tentacle, c.distance < 2 ? Home + Vector2(3, 0) : to);
        if (c.distance < 2) {
            harness.TouchMove(1, to);
            harness.Step(3);
        }
        // The distance is read while the finger is still down; after the release the root starts
        // returning.
        const float away = Distance(tentacle.Snot().RootBody().Position(), Home);
        harness.TouchUp(1);
        harness.Step();
        // The formula is checked with the distance the root actually reached, in every case.
        EXPECT_NEAR(eye.ReturnSpeed(), std::clamp(5 * away, 400.0f / 30, 1500.0f / 30), 1e-3f);
        // Only the far cases pin the exact distance and table speed; the 1 m case's root may not
        // sit exactly at 1 m after the back-move.
        if (c.distance >= 2) {
            EXPECT_NEAR(away, c.distance, 1e-3f);
            EXPECT_NEAR(eye.ReturnSpeed(), c.speed, 1e-3f);
        }
        // After 120 frames the root must be home, re-enabled, and back on its home point.
        harness.Step(120);
        EXPECT_NEAR(Distance(tentacle.Snot().RootBody().Position(), Home), 0, 0.05f);
        EXPECT_TRUE(tentacle.Enabled());
        EXPECT_TRUE(eye.HomePoint()->Occupied());
    }
}

TEST_F(MovableSnotEyeTest, ALinkedTentaclesRootNeverMoves) {
    SnotBodyClip& tentacle = LoadMovable();
    // Extra frames until the level is in play, so the hero can be moved and the tip linked.
    harness.Step(FramesUntilPlaying);
    // Puts the hero beside the hanging tip, so the tip can be carried onto it within the 30-frame
    // loop.
    HeroOf().Body().SetTransform(Home + Vector2(1, -3.5f), 0);
    harness.TouchDown(1, tentacle.Body().Position());
    harness.Step();
    for (int i = 0; i < 30 && !tentacle.IsLinked(); ++i) {
        harness.TouchMove(1, HeroOf().Body().Position());
        harness.Step();
    }
    harness.TouchUp(1);
    harness.Step();
    ASSERT_TRUE(tentacle.IsLinked());
    MovableSnotEye& eye = EyeOf(tentacle);
    // Linked, the eye's priority rises from 0 to 1.
    EXPECT_EQ(eye.Priority(Home), 1);
    EXPECT_FALSE(eye.HomePoint()->Bright()) << "the point dims while its tentacle holds something";
    // Its sprite fades to 0.2 by 0.05 an update, and back to full once the tentacle lets go.
    harness.Step(20);
    EXPECT_NEAR(eye.HomePoint()->Sprite()->OpacityFloat(), 0.2f, 1e-5f);
    // A second finger drags the root 5 m and holds for 5 frames, yet a linked root neither moves
    // nor loses its pin.
    MoveRoot(2, tentacle, Home + Vector2(5, 0), 5);
    EXPECT_FALSE(eye.Moving());
    EXPECT_TRUE(tentacle.IsLinked());
    EXPECT_TRUE(tentacle.Snot().RootJoint().IsValid());
    harness.TouchUp(2);
    harness.Step(20);
    // Released directly, after the drag finger has lifted. One frame later the opacity has climbed
    // one step, 0.2 + 0.05 = 0.25.
    tentacle.ReleaseSnot();
    harness.Step();
    EXPECT_NEAR(eye.HomePoint()->Sprite()->OpacityFloat(), 0.25f, 1e-5f);
    // From 0.25, fifteen more steps of 0.05 reach 1.0, so 20 frames end at full opacity.
    harness.Step(20);
    EXPECT_FLOAT_EQ(eye.HomePoint()->Sprite()->OpacityFloat(), 1.0f);
}

// The root starts moving once the finger on its eye is more than 55 design units (1.8333 m) from it,
// and snaps to a free point that lies within 50 (1.6667 m) of the finger; otherwise it follows the
// finger.
TEST_F(MovableSnotEyeTest, TheRootMovesOnceTheFingerLeavesItsEyeAndSnapsOnlyToNearPoints) {
    const Vector2 point(14, 10);
    struct Case {
        const char* what;
        Vector2 finger;
        bool moving;
        bool snapped;
    };
    // Case by case, with the root at x = 6 and the point at x = 14. A finger at 7.75 is 1.75 m
    // from the root, under 1.8333, so nothing moves. At 7.9 it is 1.9 m out and about 6.1 m from
    // the point, so the root follows the finger. At 12.4 it is 6.4 m out and 1.6 m from the point,
    // under 1.6667, so the root snaps. At 12.25 it is 1.75 m from the point, too far to snap, so
    // the root follows the finger.
    const Case cases[] = {
        {"1.75 m from the root", Home + Vector2(1.75f, 0), false, false},
        {"1.9 m from the root", Home + Vector2(1.9f, 0), true, false},
        {"1.6 m from a free point", point - Vector2(1.6f, 0), true, true},
        {"1.75 m from a free point", point - Vector2(1.75f, 0), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SnotBodyClip& tentacle = LoadMovable({Point("p1", point)});
        MovableSnotEye& eye = EyeOf(tentacle);
        MoveRoot(1, tentacle, c.finger);
        EXPECT_EQ(eye.Moving(), c.moving);
        EXPECT_EQ(tentacle.Enabled(), !c.moving);
        EXPECT_EQ(eye.Point() != eye.HomePoint(), c.snapped);
        const Vector2 root = tentacle.Snot().RootBody().Position();
        // A snapped root sits on the point, a moving one on the finger, and an idle one at Home.
        const Vector2 expected = c.snapped ? point : c.moving ? c.finger : Home;
        EXPECT_NEAR(Distance(root, expected), 0, 0.05f);
        // The finger lifts between cases, so the next case's touch starts fresh.
        harness.TouchUp(1);
        harness.Step();
    }
}

TEST_F(MovableSnotEyeTest, ARestartMidMoveGivesTheTouchBackAndSendsTheRootHome) {
    SnotBodyClip& tentacle = LoadMovable({Point("p1", {14, 10})});
    MovableSnotEye& eye = EyeOf(tentacle);
    SnotPoint& item = *ClipsOf<SnotPoint>().front();
    // Carries the root exactly onto the item so that it snaps there; the finger stays down.
    MoveRoot(1, tentacle, {14, 10});
    ASSERT_EQ(eye.Point(), &item);
    int freed = 0;
    // Listens on the item, not on the home point: a restart must free the item once.
    item.FreedEvent().AddListener([&freed] { ++freed; });
    // Called while finger 1 is still on the root eye.
    eye.Restart();
    EXPECT_FALSE(eye.Moving());
    // The held touch goes back to the play screen's free touches with no owner.
    EXPECT_EQ(Game().TouchOwner(*Game().FreeTouches().front()), nullptr);
    EXPECT_EQ(Game().FreeTouches().size(), 1u);
    EXPECT_EQ(freed, 1);
    EXPECT_FALSE(item.Occupied());
    EXPECT_EQ(eye.Point(), eye.HomePoint());
    EXPECT_TRUE(eye.HomePoint()->Occupied());
    // Sixty frames bring the root home; it is then enabled and pinned again.
    harness.Step(60);
    EXPECT_NEAR(Distance(tentacle.Snot().RootBody().Position(), Home), 0, 0.05f);
    EXPECT_TRUE(tentacle.Enabled());
    EXPECT_TRUE(tentacle.Snot().RootJoint().IsValid());
    // The finger that was given back is lifted, so the level ends with no touch down.
    harness.TouchUp(1);
    harness.Step();
}

}  // namespace
}  // namespace Velvane::Gameplay
