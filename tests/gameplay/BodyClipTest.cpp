/*
 * Exercises BodyClip and VelvaneBodyClip over the gameplay fixture's harness: the one-time first
 * update, a view following its body, moving a clip to another body, touch distance, and deferred
 * destruction. Most tests load an empty level, then create bare Box2D bodies directly in the level
 * builder's world and attach clips to them through BodyClip::Create. The last test instead builds
 * a LevelBuilderBase over a plain GameBase screen to show that scheduling needs the play screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/util/Exceptions.h"
#include "gameplay/BodyClip.h"
#include "gameplay/VelvaneBodyClip.h"
#include "gameplay/level/LevelBuilderBase.h"
#include "gameplay/screen/GameBase.h"
#include "tests/gameplay/GameplayFixture.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Gameplay {
namespace {

using Pelmora2D::Visual::Node;
using Testing::GameplayFixture;

// Counts its first updates.
class CountingClip : public BodyClip {
public:
    using BodyClip::BodyClip;
    // Counting here lets a test check that Update calls FirstUpdate exactly once, not on every
    // frame.
    void FirstUpdate(float) override { ++firstUpdates; }
    int firstUpdates = 0;
};

class BodyClipTest : public GameplayFixture {
protected:
    // Only valid handles count, so destroying a clip's body lowers the result by one even if the
    // world's list still holds stale handles.
    std::size_t LiveBodies() {
        const std::vector<BodyHandle> bodies = Builder().World().Bodies();
        return static_cast<std::size_t>(std::count_if(bodies.begin(), bodies.end(),
                                                      [](const BodyHandle& body) { return body.IsValid(); }));
    }

    // Gives the body a position in metres and an angle in radians, and adds no fixtures.
    BodyHandle MakeBody(Vector2 at, float angle) {
        b2BodyDef def;
        def.position.Set(at.X, at.Y);
        def.angle = angle;
        return Builder().World().CreateBody(def);
    }
};

// The first update runs once whatever the clip has; the view follows the body, turned back by the
// item's "rotationOffset" (degrees).
TEST_F(BodyClipTest, TheFirstUpdateRunsOnceAndTheViewFollowsTheBodyLessTheOffset) {
    Load({});
    constexpr float Pi = std::numbers::pi_v<float>;
    struct Case {
        const char* what;
        bool body;
        bool view;
        const char* offset;
    };
    const Case cases[] = {
        {"neither", false, false, nullptr},
        {"a body only", true, false, nullptr},
        {"a view only", false, true, "45"},
        {"both", true, true, nullptr},
        {"both, turned 30 degrees", true, true, "30"},
    };
    // Each case tries one mix of body, view and offset on the same loaded level.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto config = std::make_shared<Hashtable>();
        if (c.offset != nullptr) {
            config->Set("rotationOffset", c.offset);
        }
        // The expected offset comes from the same text given in the config, and is 0 when no
        // "rotationOffset" is set.
        const float offset = c.offset != nullptr ? std::stof(c.offset) : 0.0f;
        // A default BodyHandle stands for "no body".
        const BodyHandle body = c.body ? MakeBody({3, 4}, 0.5f) : BodyHandle();
        const auto view = c.view ? Node::Create() : nullptr;
        auto clip = BodyClip::Create<CountingClip>(Builder(), body, view, config);
        EXPECT_TRUE(clip->FirstUpdatePending());
        // Three updates prove that the first update is not repeated.
        for (int i = 0; i < 3; ++i) {
            clip->Update(1.0f / 60);
        }
        EXPECT_EQ(clip->firstUpdates, 1);
        EXPECT_FALSE(clip->FirstUpdatePending());
        EXPECT_EQ(clip->RotationOffset(), offset);
        // The initial angle is the offset in radians with its sign flipped, for example "45" gives
        // about -0.785.
        EXPECT_FLOAT_EQ(clip->InitialBodyAngle(), -offset * Pi / 180);
        if (c.body && c.view) {
            // Metres over the scale of 1/30 metre a pixel.
            EXPECT_EQ(view->Position(), (Vector2{3 / 0.033333335f, 4 / 0.033333335f}));
            // With "30" the view's rotation is 0.5 - 0.5236, about -0.024 radians.
            EXPECT_FLOAT_EQ(view->Rotation(), 0.5f - offset * Pi / 180);
            EXPECT_FLOAT_EQ(clip->BodyAngle(), 0.5f - offset * Pi / 180);
        } else if (c.view) {
            // A view with no body stays at the origin, unturned.
            EXPECT_EQ(view->Position(), (Vector2{0, 0}));
            EXPECT_EQ(view->Rotation(), 0.0f);
        }
    }
}

// A clip handed another body: the old body no longer names it, the new one does.
TEST_F(BodyClipTest, ANewBodyTakesTheClipFromTheOldOne) {
    Load({});
    const BodyHandle first = MakeBody({3, 4}, 0);
    const BodyHandle second = MakeBody({5, 6}, 0);
    auto clip = BodyClip::Create<CountingClip>(Builder(), first, nullptr, nullptr);
    EXPECT_EQ(first.UserData(), clip.get());
    clip->SetBody(second);
    // The old body's user data is cleared, so it no longer resolves to the clip.
    EXPECT_EQ(first.UserData(), nullptr);
    EXPECT_EQ(second.UserData(), clip.get());
    EXPECT_EQ(clip->PositionVec(), (Vector2{5, 6}));
}

// A touch's distance from a clip is the straight distance from its body, in metres.
TEST_F(BodyClipTest, TheTouchDistanceIsTheDistanceFromTheBody) {
    Load({});
    auto clip = BodyClip::Create<VelvaneBodyClip>(Builder(), MakeBody({3, 4}, 0.7f), nullptr, nullptr);
    struct Case {
        Vector2 point;
        float distance;
    };
    // Distances are Euclidean from (3, 4): (0, 0) gives 5 from a 3-4-5 triangle, and (1, 4) gives
    // 2 along x alone.
    const Case cases[] = {{{0, 0}, 5}, {{3, 4}, 0}, {{6, 8}, 5}, {{3, 4.5f}, 0.5f}, {{1, 4}, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.X << ", " << c.point.Y);
        EXPECT_FLOAT_EQ(clip->TouchDistance(c.point), c.distance);
    }
}

// A second DestroyLater schedules nothing more; RemoveBody after the destruction does nothing.
TEST_F(BodyClipTest, DestroyLaterAndRemoveBodyActOnce) {
    VelvaneGame& game = Load({});
    const BodyHandle body = MakeBody({3, 4}, 0);
    const auto view = Node::Create();
    game.LevelLayer()->AddChild(view, 0);
    auto clip = BodyClip::Create<CountingClip>(Builder(), body, view, nullptr);
    const std::size_t tasks = game.Scheduler().TaskCount();
    clip->DestroyLater();
    // The second call must not add a task, so the count rises by exactly one.
    clip->DestroyLater();
    EXPECT_TRUE(clip->DestroyScheduled());
    EXPECT_EQ(game.Scheduler().TaskCount(), tasks + 1);
    const std::size_t bodies = LiveBodies();
    EXPECT_NE(view->Parent(), nullptr);
    // 0.01 s later: within the next frame.
    harness.Step();
    EXPECT_EQ(view->Parent(), nullptr);
    EXPECT_TRUE(clip->BodyRemoved());
    EXPECT_FALSE(body.IsValid());
    EXPECT_EQ(LiveBodies(), bodies - 1);
    // Removing or destroying again after the body is gone must change nothing, and the count stays
    // one lower after a further step.
    clip->RemoveBody();
    clip->Destroy();
    harness.Step();
    EXPECT_EQ(LiveBodies(), bodies - 1);
}

// Clips schedule on the play screen's scheduler; a builder of another kind of screen has none.
TEST_F(BodyClipTest, SchedulingOutsideAPlayScreenIsAnInvalidCast) {
    auto screen = Node::Create<GameBase>();
    LevelBuilderBase builder(*screen);
    // The clip gets an empty body and no view; only Schedule needs the screen, so its cast to
    // VelvaneGame fails there.
    auto clip = BodyClip::Create<BodyClip>(builder, BodyHandle(), nullptr, nullptr);
    EXPECT_TRUE(Velvane::Testing::ThrowsWithMessage<Pelmora2D::InvalidCastException>(
        [&] { clip->Schedule([] {}, 1); },
        "Unable to cast object of type 'GameBase' to type 'VelvaneGame'."));
}

}  // namespace
}  // namespace Velvane::Gameplay
