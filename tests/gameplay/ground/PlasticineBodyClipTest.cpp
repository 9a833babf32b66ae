#include "gameplay/ground/PlasticineBodyClip.h"

#include <box2d/b2_polygon_shape.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "content/effects/IPlayScreen.h"
#include "content/effects/grass/GrassController.h"
#include "content/effects/grass/WhiteGrassController.h"
#include "engine/util/Exceptions.h"
#include "engine/util/Maths.h"
#include "engine/util/Random.h"
#include "engine/util/VectorUtil.h"
#include "gameplay/ground/DraggingItem.h"
#include "gameplay/ground/PlasticineSprite.h"
#include "gameplay/ground/PlasticineUtil.h"
#include "gameplay/ground/PlasticineWideBorder.h"
#include "gameplay/ground/SurfaceCreator.h"
#include "gameplay/physics/WorldHash.h"
#include "tests/gameplay/ground/GroundFixture.h"

namespace Velvane::Gameplay {
namespace {

using Pelmora2D::Input::Touch;
using Testing::GroundFixture;

constexpr float kFrame = 1.0f / 60.0f;

class PlasticineBodyClipTest : public GroundFixture {
protected:
    // A stone ball (it takes part in the ground's contacts) of radius 0.3 m, falling from the point.
    static std::shared_ptr<Hashtable> Ball(Vector2 at) {
        auto ball =
            Item(std::make_shared<Hashtable>(Hashtable{
                     {"type", "circle"}, {"clipType", "StoneBodyClip"}, {"dynamic", "true"}, {"id", "ball"}}),
                 at);
        ball->Set("radius", "0.3");
        return ball;
    }
};

// ---- the ring ----

TEST_F(PlasticineBodyClipTest, PartsSitOnTheChordsOfTheSmoothedOutlineInOneClosedRing) {
    const std::vector<Vector2> outline = FlatOutline();
    VelvaneGame& game = Load({GroundItem(outline)});
    ASSERT_EQ(game.Grounds().size(), 1u);
    PlasticineBodyClip& ground = Ground();
    EXPECT_EQ(ground.Body(), BodyHandle());

    // The chord chain itself is pinned against numeric arc lengths by the surface creator's tests;
    // here the parts are checked to sit on it.
    const std::vector<Vector2> chain = SurfaceCreator::GetVertices(outline, 0.6f);
    ASSERT_EQ(ground.PartCount(), chain.size() - 1);
    const PlasticineItem* item = &ground.FirstItem();
    for (std::size_t i = 0; i + 1 < chain.size(); ++i, item = item->Next) {
        SCOPED_TRACE(i);
        const PlasticinePartBodyClip& part = item->Part();
        ASSERT_EQ(&part, &ground.Part(i));
        EXPECT_EQ(part.IndexInRing(), static_cast<int>(i));
        EXPECT_EQ(part.RestartOwner(), i == 0);
        // The box hangs on the right of the chord's direction, its top on the chord.
        const Vector2 a = chain[i];
        const Vector2 b = chain[i + 1];
        const double dx = b.X - a.X;
        const double dy = b.Y - a.Y;
        const double width = std::hypot(dx, dy);
        EXPECT_NEAR(item->Width(), width, 1e-6);
        EXPECT_NEAR(part.RestPosition().X, (a.X + b.X) / 2.0 + dy / width * 0.41666666, 1e-5);
        EXPECT_NEAR(part.RestPosition().Y, (a.Y + b.Y) / 2.0 - dx / width * 0.41666666, 1e-5);
        EXPECT_NEAR(part.RestAngle(), std::atan2(dy, dx), 1e-6);
        EXPECT_EQ(part.Body().Type(), b2_kinematicBody);
        EXPECT_EQ(part.Body().UserData(), &part);
        for (const FixtureHandle& fixture : part.Body().Fixtures()) {
            EXPECT_EQ(fixture.FilterData().categoryBits, 0x4);
            EXPECT_EQ(fixture.FilterData().maskBits, 0xFFFF);
        }
        EXPECT_EQ(item->Next->Previous, item);
    }
    EXPECT_EQ(item, &ground.FirstItem());

    // The box is 0.6 m wide whatever the chord, with a thin edge 0.625 m below the body's origin.
    const std::vector<FixtureHandle> fixtures = ground.Part(0).Body().Fixtures();
    ASSERT_EQ(fixtures.size(), 2u);
    const b2AABB box = fixtures[0].AABB();
    EXPECT_NEAR(static_cast<const b2PolygonShape*>(fixtures[0].Shape())->m_vertices[2].x, 0.3f, 1e-6f);
    EXPECT_EQ(fixtures[1].ShapeType(), b2Shape::e_edge);
    EXPECT_GT(box.upperBound.x, box.lowerBound.x);
}

TEST_F(PlasticineBodyClipTest, TheLeftmostItemIsTheFirstPartWithTheSmallestRestX) {
    Load({GroundItem(FlatOutline())});
    PlasticineBodyClip& ground = Ground();
    float smallest = std::numeric_limits<float>::max();
    const PlasticineItem* expected = nullptr;
    for (const auto& item : ground.Items()) {
        if (item->RestPosition().X < smallest) {
            smallest = item->RestPosition().X;
            expected = item.get();
        }
    }
    EXPECT_EQ(&ground.LeftmostItem(), expected);
}

TEST_F(PlasticineBodyClipTest, PartsFaceUpOnTheTopAndHangAsCeilingsUnderneath) {
    Load({GroundItem(FlatOutline())});
    const PlasticinePartBodyClip& top = TopPartAt(16);
    EXPECT_TRUE(top.FacesUp());
    EXPECT_FALSE(top.Ceiling());
    EXPECT_NEAR(top.UpVector().Y, 0.5833333f, 1e-6f);
    int ceilings = 0;
    for (const auto& item : Ground().Items()) {
        const float angle = Pelmora2D::Maths::SimplifyAngle(
            item->Part().RestAngle(), -std::numbers::pi_v<float> / 2, 2 * std::numbers::pi_v<float>);
        EXPECT_EQ(item->Part().Ceiling(), angle >= 1.5707964f && angle <= 4.712389f);
        ceilings += item->Part().Ceiling() ? 1 : 0;
    }
    EXPECT_GT(ceilings, 20);
}

// A part faces up when its angle lies within 36 degrees of upright, 60 degrees in the white look;
// the hills' slopes and corners give parts on both sides of each limit.
TEST_F(PlasticineBodyClipTest, PartsFaceUpWithin36DegreesOfUprightOr60InTheWhiteLook) {
    struct Case {
        int chapter;
        float limit;  // radians
    };
    const Case cases[] = {{0, 0.62831855f}, {Content::Effects::IPlayScreen::WhiteChapterIndex, 1.0471976f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chapter);
        Load({GroundItem({{-1, 4}, {6, 4}, {10, 7}, {14, 4}, {22, 4}, {26, 6}, {33, 5}, {33, -1}, {-1, -1}})},
             c.chapter);
        int between = 0;
        int beyond = 0;
        for (const auto& item : Ground().Items()) {
            const PlasticinePartBodyClip& part = item->Part();
            const float angle = Pelmora2D::Maths::SimplifyAngle(
                part.RestAngle(), -std::numbers::pi_v<float> / 2, 2 * std::numbers::pi_v<float>);
            EXPECT_EQ(part.FacesUp(), std::fabs(angle) <= c.limit) << angle;
            between += std::fabs(angle) > 0.62831855f && std::fabs(angle) <= 1.0471976f ? 1 : 0;
            beyond += std::fabs(angle) > 1.0471976f ? 1 : 0;
        }
        EXPECT_GT(between, 3);
        EXPECT_GT(beyond, 3);
    }
}

// ---- grass ----

// The grass runs and the parts' crumb intervals, drawn again from a copy of the generator the way
// the ground draws them in a black level (where no tuft draws numbers of its own).
TEST_F(PlasticineBodyClipTest, GrassRunsComeFromTheSeededGeneratorInTheirOrder) {
    const std::vector<Vector2> outline = FlatOutline();
    Load({GroundItem(outline)}, 1, 7);
    PlasticineBodyClip& ground = Ground();

    Pelmora2D::Random draws(0);  // a new play screen seeds the generator with 0
    auto next = [&draws] { return static_cast<float>(draws.NextDouble()); };
    int run = 0;
    int runs = 0;
    for (std::size_t i = 0; i < ground.PartCount(); ++i) {
        SCOPED_TRACE(i);
        if (run <= 0 && next() < 0.2f) {
            run = static_cast<int>(next() * 5 + 5);
            ++runs;
        }
        EXPECT_EQ(ground.Part(i).GrassWanted(), run > 0);
        --run;
        EXPECT_EQ(ground.Part(i).CrumbInterval(), next() * 0.205f + 0.205f);
        EXPECT_EQ(ground.Part(i).Grass(), nullptr);
    }
    EXPECT_GT(runs, 3);
}

TEST_F(PlasticineBodyClipTest, GrassGrowsOnPartsThatFaceUpByTheLevelsLook) {
    struct Case {
        int chapter;
        bool white;  // the white kind of tuft
        bool everywhere;
    };
    for (const Case& c : {Case{0, false, false}, Case{2, false, false}, Case{3, true, true},
                          Case{4, true, true}, Case{5, true, true}, Case{6, true, true}}) {
        SCOPED_TRACE(c.chapter);
        Load({GroundItem(FlatOutline())}, c.chapter);
        int tufts = 0;
        for (const auto& item : Ground().Items()) {
            const PlasticinePartBodyClip& part = item->Part();
            EXPECT_EQ(part.GrassWanted() || !c.everywhere, true);
            const bool expected = part.FacesUp() && part.GrassWanted();
            ASSERT_EQ(part.Grass() != nullptr, expected);
            if (part.Grass() != nullptr) {
                ++tufts;
                EXPECT_EQ(dynamic_cast<Content::Effects::WhiteGrassController*>(part.Grass()) != nullptr,
                          c.white);
                EXPECT_EQ(&part.Grass()->Segment(), &part);
            }
        }
        EXPECT_GT(tufts, 0);
    }
}

// ---- drag limits ----

struct LimitCase {
    const char* name;
    Vector2 wanted;    // offset from rest in the part's own frame, metres
    Vector2 expected;  // the offset the drag allows, same frame
};

TEST_F(PlasticineBodyClipTest, DragLimitsAreMeasuredFromRestOutInAndSideways) {
    Load({GroundItem(FlatOutline())});
    const float scaleOut = 1.3333334f / std::hypot(0.4f, 3.0f);
    const float scaleIn = 0.33333334f / std::hypot(0.4f, 1.0f);
    const LimitCase cases[] = {
        {"within reach", {0, 1}, {0, 1}},
        {"pulled straight out", {0, 5}, {0, 1.3333334f}},
        {"pushed straight in", {0, -2}, {0, -0.33333334f}},
        {"small sideways", {0.3f, 0.5f}, {0.3f, 0.5f}},
        {"sideways right", {2, 0.5f}, {0.4f, 0.5f}},
        {"sideways left", {-2, 0.01f}, {-0.4f, 0.01f}},
        {"sideways and out", {2, 3}, {0.4f * scaleOut, 3 * scaleOut}},
        {"sideways and in", {1, -1}, {0.4f * scaleIn, -1 * scaleIn}},
    };
    // An upright part of the top and a part of the turn down the right side.
    PlasticineItem* turned = nullptr;
    for (const auto& item : Ground().Items()) {
        if (turned == nullptr ||
            std::fabs(item->Part().RestAngle() + 1) < std::fabs(turned->Part().RestAngle() + 1)) {
            turned = item.get();
        }
    }
    ASSERT_LT(std::fabs(turned->Part().RestAngle() + 1), 0.2f);
    for (PlasticineItem* item : {&TopPartAt(16).Item(), turned}) {
        const float angle = item->Part().RestAngle();
        auto world = [angle](Vector2 local) { return Pelmora2D::VectorUtil::Rotate(local, angle); };
        for (const LimitCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at angle " + std::to_string(angle));
            // Wherever the part is now: the limit is measured from rest.
            item->Part().Body().SetTransform(item->RestPosition() + Vector2(0.2f, 0.3f), angle);
            const Vector2 result =
                item->GetTargetPoint(item->RestPosition() + world(c.wanted)) - item->RestPosition();
            const Vector2 expected = world(c.expected);
            EXPECT_NEAR(result.X, expected.X, 1e-5f);
            EXPECT_NEAR(result.Y, expected.Y, 1e-5f);
        }
    }
}

// ---- grass and flies ----

// The item `steps` along the ring from item (negative: along Previous).
PlasticineItem& Along(PlasticineItem& item, int steps) {
    return PlasticineUtil::GetItemCountDirection(item, std::abs(steps), steps < 0 ? -1 : 1);
}

// The flat top's part nearest x = 16 m, its neighbours up to `reach` parts away given grass where
// their runs left them bare.
PlasticineItem& AmidGrass(PlasticinePartBodyClip& middle, int reach) {
    PlasticineItem& item = middle.Item();
    for (int k = -reach; k <= reach; ++k) {
        PlasticinePartBodyClip& part = Along(item, k).Part();
        if (part.Grass() == nullptr) {
            part.CreateGrass();
        }
    }
    return item;
}

// A body touching a part at x along it presses the grass of every part within 1.3333334 m of the
// touch along the ring, each with the touch's signed distance from that part's centre (the flat
// top's parts are 0.5 m wide; Previous lies toward -x).
TEST_F(PlasticineBodyClipTest, ATouchPressesTheGrassWithinReachAlongTheRing) {
    struct Case {
        float x;
        std::vector<std::pair<int, float>> pressed;  // steps along the ring, distance
    };
    const Case cases[] = {
        {0, {{-2, 1.0f}, {-1, 0.5f}, {0, 0}, {1, -0.5f}, {2, -1.0f}}},
        {0.2f, {{-2, 1.2f}, {-1, 0.7f}, {0, 0.2f}, {1, -0.3f}, {2, -0.8f}, {3, -1.3f}}},
        {-0.2f, {{-3, 1.3f}, {-2, 0.8f}, {-1, 0.3f}, {0, -0.2f}, {1, -0.7f}, {2, -1.2f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        Load({GroundItem(FlatOutline())});
        PlasticineItem& item = AmidGrass(TopPartAt(16), 4);
        const BodyClip& toucher = item.Part();
        item.UpdateTouchesBodyClipDistance(c.x, toucher, 1.3333334f);
        for (int k = -4; k <= 4; ++k) {
            SCOPED_TRACE(k);
            const Content::Effects::GrassController& grass = *Along(item, k).Part().Grass();
            const auto found = std::find_if(c.pressed.begin(), c.pressed.end(),
                                            [k](const std::pair<int, float>& p) { return p.first == k; });
            if (found == c.pressed.end()) {
                EXPECT_EQ(grass.TouchingObject(), nullptr);
                continue;
            }
            EXPECT_EQ(grass.TouchingObject(), &toucher);
            EXPECT_NEAR(grass.TouchOffset(), found->second, 1e-5f);
        }
    }
}

// An accepted drag scares the flies of the touched part and two parts on each side; a refused one
// scares none.
TEST_F(PlasticineBodyClipTest, AnAcceptedDragScaresTheFliesOfFivePartsARefusedOneNone) {
    Load({GroundItem(FlatOutline())});
    harness.Step(2);
    PlasticineBodyClip& ground = Ground();
    PlasticineItem& item = AmidGrass(TopPartAt(16), 8);
    auto scared = [&item](int k) {
        const auto& flies = Along(item, k).Part().Grass()->Flies();
        EXPECT_FALSE(flies.empty()) << k;
        bool any = false;
        for (const auto& fly : flies) {
            any = any || fly.FlightTime() > 0;
        }
        return any;
    };
    for (int k = -8; k <= 8; ++k) {
        ASSERT_FALSE(scared(k)) << k;
    }
    Touch holding = TouchAt(item.RestPosition());
    ASSERT_TRUE(ground.StartDragItemTouch(item, holding));
    for (int k = -8; k <= 8; ++k) {
        EXPECT_EQ(scared(k), std::abs(k) <= 2) << k;
    }
    // Five parts on: within the held parts, refused.
    PlasticineItem& near = Along(item, 5);
    Touch refused = TouchAt(near.RestPosition());
    ASSERT_FALSE(ground.StartDragItemTouch(near, refused));
    for (int k = 3; k <= 8; ++k) {
        EXPECT_FALSE(scared(k)) << k;
    }
    ground.StopDragTouch(holding);
}

// ---- refused drags ----

TEST_F(PlasticineBodyClipTest, ASecondDragWithinSevenPartsOfAHeldPartIsRefused) {
    Load({GroundItem(FlatOutline())});
    PlasticineBodyClip& ground = Ground();
    const int n = static_cast<int>(ground.PartCount());
    PlasticinePartBodyClip& first = TopPartAt(16);
    const int at = first.IndexInRing();
    Touch holding = TouchAt(first.RestPosition());
    ASSERT_TRUE(ground.StartDragItemTouch(first.Item(), holding));
    for (int offset : {-20, -15, -14, -8, -7, -1, 0, 1, 7, 8, 14, 15, 16, 20}) {
        SCOPED_TRACE(offset);
        PlasticineItem& item = ground.Part(static_cast<std::size_t>((at + offset + n) % n)).Item();
        Touch second = TouchAt(item.RestPosition());
        const bool accepted = ground.StartDragItemTouch(item, second);
        EXPECT_EQ(accepted, std::abs(offset) >= 15);
        if (accepted) {
            ground.StopDragTouch(second);
        }
    }
    // The held parts are the touched one and seven on each side.
    for (int offset = -9; offset <= 9; ++offset) {
        EXPECT_EQ(ground.Part(static_cast<std::size_t>(at + offset)).Held(), std::abs(offset) <= 7) << offset;
    }
    ground.StopDragTouch(holding);
    for (const auto& item : ground.Items()) {
        EXPECT_FALSE(item->Part().Held());
    }
    EXPECT_EQ(ground.DragCount(), 0u);
}

TEST_F(PlasticineBodyClipTest, OnAShortRingTheWalksWrapAndOneDragHoldsEveryPart) {
    Load({GroundItem(FlatOutline()), GroundItem(SmallTriangle({16, 10}), "ring")});
    PlasticineBodyClip& ring = Ground(1);
    ASSERT_EQ(ring.PartCount(), 9u);
    PlasticineItem& touched = ring.Part(0).Item();
    Touch holding = TouchAt(touched.RestPosition());
    ASSERT_TRUE(ring.StartDragItemTouch(touched, holding));
    const DraggingItem& drag = *ring.DragOf(holding);
    // Seven steps back from 0 on a ring of nine is two steps forward, and seven forward is seven.
    EXPECT_EQ(&drag.LeftEndItem(), &ring.Part(2).Item());
    EXPECT_EQ(&drag.RightEndItem(), &ring.Part(7).Item());
    for (std::size_t i = 0; i < ring.PartCount(); ++i) {
        EXPECT_TRUE(ring.Part(i).Held()) << i;
        Touch second = TouchAt(ring.Part(i).RestPosition());
        EXPECT_FALSE(ring.StartDragItemTouch(ring.Part(i).Item(), second)) << i;
    }
    // A drag of a part of the other ground is not affected.
    Touch other = TouchAt(TopPartAt(16).RestPosition());
    EXPECT_TRUE(Ground(0).StartDragItemTouch(TopPartAt(16).Item(), other));
    Ground(0).StopDragTouch(other);

    // Moving the finger bends the small ring and lets it go again unharmed.
    holding.Position = harness.LevelToCanvas(touched.RestPosition() + Vector2(0, 1));
    EXPECT_TRUE(ring.TouchMove(holding));
    ring.StopDragTouch(holding);
    for (std::size_t i = 0; i < ring.PartCount(); ++i) {
        EXPECT_FALSE(ring.Part(i).Held()) << i;
        EXPECT_TRUE(std::isfinite(ring.Part(i).TargetPosition().X)) << i;
    }
}

// ---- the curve through the finger ----

TEST_F(PlasticineBodyClipTest, ADragGivesThirteenPartsTargetsOnACurveThroughTheLimitedFinger) {
    Load({GroundItem(FlatOutline())});
    PlasticineBodyClip& ground = Ground();
    PlasticinePartBodyClip& touched = TopPartAt(16);
    const int at = touched.IndexInRing();
    Touch touch = TouchAt(touched.RestPosition() + Vector2(0, 0.4f));
    ASSERT_TRUE(ground.StartDragItemTouch(touched.Item(), touch));
    // The drag waits for the finger to move.
    EXPECT_EQ(touched.TargetPosition(), touched.RestPosition());

    touch.Position = harness.LevelToCanvas(touched.RestPosition() + Vector2(0, 3.0f));
    ground.TouchMove(touch);
    EXPECT_TRUE(ground.Dirty());
    EXPECT_EQ(ground.TimeSinceLastMove(), 0.0f);
    const DraggingItem& drag = *ground.DragOf(touch);
    ASSERT_EQ(drag.Points().size(), 14u);
    // The touched part goes to the finger's point, limited to 1.3333334 m out, level with the base.
    EXPECT_NEAR(touched.TargetPosition().X, touched.RestPosition().X, 1e-4f);
    EXPECT_NEAR(touched.TargetPosition().Y, touched.RestPosition().Y + 1.3333334f, 1e-4f);
    EXPECT_NEAR(touched.TargetAngle(), 0.0f, 1e-5f);
    for (int offset = -6; offset <= 6; ++offset) {
        SCOPED_TRACE(offset);
        const PlasticinePartBodyClip& part = ground.Part(static_cast<std::size_t>(at + offset));
        const Vector2 a = drag.Points()[static_cast<std::size_t>(offset + 6)];
        const Vector2 b = drag.Points()[static_cast<std::size_t>(offset + 7)];
        EXPECT_NEAR(part.TargetPosition().X, (a.X + b.X) / 2 / 30, 1e-4f);
        EXPECT_NEAR(part.TargetPosition().Y, (a.Y + b.Y) / 2 / 30, 1e-4f);
        EXPECT_GE(part.TargetPosition().Y, part.RestPosition().Y - 1e-4f);
    }
    // The anchors keep their place.
    for (int offset : {-7, 7, -8, 8}) {
        const PlasticinePartBodyClip& part = ground.Part(static_cast<std::size_t>(at + offset));
        EXPECT_EQ(part.TargetPosition(), part.RestPosition()) << offset;
    }
    // The curve starts at the left end part's right end and ends at the right end part's left end.
    const PlasticineItem& left = ground.Part(static_cast<std::size_t>(at - 7)).Item();
    const PlasticineItem& right = ground.Part(static_cast<std::size_t>(at + 7)).Item();
    EXPECT_NEAR(drag.Points().front().X, left.GetRight().X * 30, 1e-3f);
    EXPECT_NEAR(drag.Points().back().X, right.GetLeft().X * 30, 1e-3f);
    ground.StopDragTouch(touch);
}

// ---- gliding ----

TEST_F(PlasticineBodyClipTest, APartGlidesFortyPercentOfTheWayLeftEachUpdate) {
    Load({GroundItem(FlatOutline())});
    PlasticinePartBodyClip& part = TopPartAt(16);
    part.Update(kFrame);
    const Vector2 rest = part.RestPosition();
    part.SetTargetPositionAngle(rest + Vector2(0, 1), 0);
    EXPECT_NEAR(part.Speed().Y, 60.0f, 1e-3f);
    struct Step {
        float remaining;  // metres left after the update
        float velocity;   // m/s the body carries (half the way left per frame time, at most 4.5)
    };
    const Step steps[] = {{0.6f, 4.5f},    {0.36f, 4.5f},      {0.216f, 4.5f},
                          {0.1296f, 4.5f}, {0.07776f, 3.888f}, {0.046656f, 2.3328f}};
    for (std::size_t k = 0; k < std::size(steps); ++k) {
        SCOPED_TRACE(k);
        part.Update(kFrame);
        EXPECT_NEAR(rest.Y + 1 - part.Body().Position().Y, steps[k].remaining, 1e-5f);
        EXPECT_NEAR(part.Body().LinearVelocity().Y, steps[k].velocity, 1e-3f);
        EXPECT_TRUE(part.Moving());
    }
    // Within a centimetre it has arrived: the velocity stops, then the part rests.
    int updates = 0;
    while (part.Body().LinearVelocity() != Vector2(0, 0) && updates < 20) {
        part.Update(kFrame);
        ++updates;
    }
    EXPECT_LT(std::fabs(rest.Y + 1 - part.Body().Position().Y), 0.01f);
    part.Update(kFrame);
    EXPECT_FALSE(part.Moving());
}

TEST_F(PlasticineBodyClipTest, AFrameTimeBelowATenThousandthKeepsSpeedsAsTheyWere) {
    Load({GroundItem(FlatOutline())});
    PlasticinePartBodyClip& part = TopPartAt(16);
    // No update yet: the last frame time is 0.
    part.SetTargetPositionAngle(part.RestPosition() + Vector2(0, 1), 0);
    EXPECT_EQ(part.Speed(), Vector2(0, 0));
    part.Update(0);
    EXPECT_EQ(part.Body().LinearVelocity(), Vector2(0, 0));
    EXPECT_NEAR(part.Body().Position().Y, part.RestPosition().Y + 0.4f, 1e-5f);
    part.Update(kFrame);
    const Vector2 velocity = part.Body().LinearVelocity();
    EXPECT_GT(velocity.Y, 0.0f);
    part.Update(0.00005f);
    EXPECT_EQ(part.Body().LinearVelocity(), velocity);
    part.SetTargetPositionAngle(part.RestPosition(), 0);
    EXPECT_TRUE(std::isfinite(part.Speed().Y));
    EXPECT_EQ(part.Speed(), Vector2(0, 0));
}

// ---- a finger that strays ----

TEST_F(PlasticineBodyClipTest, AFingerThatStraysFromThePartAlongItsUpLetsTheDragGo) {
    struct Case {
        Vector2 offset;  // of the finger from the touched part's body, metres
        bool kept;
    };
    const Case cases[] = {{{0, 3.0f}, true},    {{0, 3.33f}, true}, {{0, 3.34f}, false},
                          {{0, -3.34f}, false}, {{10, 0.5f}, true}, {{-6, 3.2f}, true}};
    VelvaneGame& game = Load({GroundItem(FlatOutline())});
    PlasticineBodyClip& ground = Ground();
    PlasticinePartBodyClip& part = TopPartAt(16);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset.Y);
        Touch touch = TouchAt(part.Body().Position());
        ASSERT_TRUE(ground.StartDragItemTouch(part.Item(), touch));
        touch.Position = harness.LevelToCanvas(part.Body().Position() + c.offset);
        // The drag ends inside its own update when the finger strays: nothing of it is read after.
        EXPECT_TRUE(ground.TouchMove(touch));
        EXPECT_EQ(ground.DragOf(touch) != nullptr, c.kept);
        EXPECT_EQ(part.Held(), c.kept);
        const auto& free = game.FreeTouches();
        EXPECT_EQ(std::find(free.begin(), free.end(), &touch) != free.end(), !c.kept);
        ground.StopDragTouch(touch);
        game.ReleaseTouch(touch);
    }
}

// ---- through the play screen's touches ----

TEST_F(PlasticineBodyClipTest, AFingerPullsTheGroundUpWithABodyOnItAndARestartGlidesItBack) {
    auto box =
        Item(std::make_shared<Hashtable>(Hashtable{{"type", "polygon"}, {"dynamic", "true"}, {"id", "box"}}),
             {16, 5});
    box->Set("vertices", std::make_shared<List>(List{Vector2(-0.4f, -0.3f), Vector2(0.4f, -0.3f),
                                                     Vector2(0.4f, 0.3f), Vector2(-0.4f, 0.3f)}));
    VelvaneGame& game = Load({GroundItem(FlatOutline()), box});
    harness.Step(90);
    const BodyHandle body = Builder().BodyById("box");
    ASSERT_TRUE(body);
    const float resting = body.Position().Y;
    EXPECT_NEAR(resting, 4.0f + 0.3f, 0.05f);

    // The finger goes down on the ground under the box and pulls up; the touched part is the
    // nearest one to the finger (the box takes no touches).
    PlasticinePartBodyClip& part = TopPartAt(16);
    const Vector2 surface = part.RestPosition() + Vector2(0, 0.42f);
    harness.TouchDown(1, surface);
    harness.Step(1);
    ASSERT_EQ(Ground().DragCount(), 1u);
    for (int i = 1; i <= 10; ++i) {
        harness.TouchMove(1, surface + Vector2(0, 0.12f * static_cast<float>(i)));
        harness.Step(1);
    }
    harness.Step(60);
    EXPECT_GT(part.Body().Position().Y, part.RestPosition().Y + 1.1f);
    EXPECT_GT(body.Position().Y, resting + 0.5f);
    EXPECT_LT(Ground().TimeSinceLastMove(), 1.1f);

    // Let go: the ground keeps its shape.
    harness.TouchUp(1);
    harness.Step(30);
    EXPECT_EQ(Ground().DragCount(), 0u);
    EXPECT_FALSE(part.Held());
    EXPECT_GT(part.Body().Position().Y, part.RestPosition().Y + 1.1f);

    game.SoftRestart();
    harness.Step(60);
    for (const auto& item : Ground().Items()) {
        const PlasticinePartBodyClip& each = item->Part();
        ASSERT_LT((each.Body().Position() - each.RestPosition()).Length(), 0.01f) << each.IndexInRing();
        ASSERT_NEAR(each.Body().Angle(), each.RestAngle(), 1e-4f) << each.IndexInRing();
    }
    harness.Step(60);
    EXPECT_NEAR(body.Position().Y, resting, 0.05f);
}

TEST_F(PlasticineBodyClipTest, ATouchRefusedNearAHeldPartWaitsAsAFreeTouch) {
    VelvaneGame& game = Load({GroundItem(FlatOutline())});
    const Vector2 first = TopPartAt(16).RestPosition() + Vector2(0, 0.42f);
    harness.TouchDown(1, first);
    harness.Step(1);
    harness.TouchDown(2, first + Vector2(1.0f, 0));
    harness.Step(1);
    EXPECT_EQ(Ground().DragCount(), 1u);
    EXPECT_EQ(game.FreeTouches().size(), 1u);
    // Once the first finger lets go, the waiting one takes the ground where it is.
    harness.TouchUp(1);
    harness.Step(2);
    EXPECT_EQ(Ground().DragCount(), 1u);
    EXPECT_TRUE(game.FreeTouches().empty());
    harness.TouchUp(2);
    harness.Step(1);
    EXPECT_EQ(Ground().DragCount(), 0u);
}

TEST_F(PlasticineBodyClipTest, RenewGroundGlidesEveryGroundBack) {
    VelvaneGame& game = Load({GroundItem(FlatOutline()), GroundItem(SmallTriangle({16, 10}), "ring")});
    for (PlasticineBodyClip* ground : game.Grounds()) {
        for (const auto& item : ground->Items()) {
            item->Part().SetTargetPositionAngle(item->RestPosition() + Vector2(0, 0.5f),
                                                item->Part().RestAngle());
        }
    }
    harness.Step(30);
    EXPECT_GT(Ground(1).Part(3).Body().Position().Y, Ground(1).Part(3).RestPosition().Y + 0.4f);
    game.RenewGround();
    harness.Step(60);
    for (PlasticineBodyClip* ground : game.Grounds()) {
        for (const auto& item : ground->Items()) {
            EXPECT_LT((item->Part().Body().Position() - item->RestPosition()).Length(), 0.01f);
        }
    }
}

// ---- drawing marks ----

TEST_F(PlasticineBodyClipTest, MovingPartsMarkThemselvesAndTheirNeighboursDirtyUntilTheGraphicsUpdate) {
    VelvaneGame& game = Load({GroundItem(FlatOutline())});
    harness.Step(2);
    PlasticineBodyClip& ground = Ground();
    EXPECT_FALSE(ground.Dirty());
    for (const auto& item : ground.Items()) {
        ASSERT_FALSE(item->Part().Dirty());
    }
    PlasticinePartBodyClip& part = TopPartAt(16);
    part.SetTargetPositionAngle(part.RestPosition() + Vector2(0, 0.5f), 0);
    part.Update(kFrame);
    EXPECT_TRUE(ground.Dirty());
    EXPECT_TRUE(part.Dirty());
    EXPECT_TRUE(part.PreviousPart()->Dirty());
    EXPECT_TRUE(part.NextPart()->Dirty());
    EXPECT_TRUE(part.PreviousPart()->Moving());
    EXPECT_FALSE(part.NextPart()->NextPart()->Dirty());
    ground.UpdateGraphics(kFrame);
    EXPECT_FALSE(ground.Dirty());
    EXPECT_FALSE(part.Dirty());
    // The surface band follows the part's surface.
    const Pelmora2D::Vector3 drawn =
        ground.WideBorder()
            ->SolidVertices()[static_cast<std::size_t>(part.WideBorderVertexIndex() + 2)]
            .Position;
    const Vector2 next = part.NextPart()->Item().GetSurfaceCenter();
    EXPECT_EQ(Vector2(drawn.X, drawn.Y), next);
    EXPECT_EQ(ground.FillSprite()->Parent(), game.LevelLayer().get());
}

// ---- faults mended ----

// The outline's points, each moved the given number of float steps along x and y.
std::vector<Vector2> FloatSteps(Vector2 from, std::initializer_list<std::pair<int, int>> steps) {
    auto step = [](float value, int count) {
        for (int i = 0; i < count; ++i) {
            value = std::nextafter(value, std::numeric_limits<float>::infinity());
        }
        return value;
    };
    std::vector<Vector2> points;
    for (const auto& [x, y] : steps) {
        points.push_back({step(from.X, x), step(from.Y, y)});
    }
    return points;
}

// Outline points closer than Box2D's linear slop (0.005 m) are one point, and so are the ends of
// chords the smoothing puts that close: what is left must be three points apart and three chords,
// or the ground is refused by name before any of it is built, with a ball on its way.
TEST_F(PlasticineBodyClipTest, AGroundTooSmallForTheSlopIsRefusedNamingIt) {
    const std::string welded = " once points closer than 0.005 m are welded; it needs at least 3.";
    struct Case {
        const char* what;
        std::vector<Vector2> outline;
        std::string failure;
    };
    const Case cases[] = {
        {"a speck: three distinct points within 1e-30 m",
         {{0, 0}, {1e-30f, 0}, {0, 1e-30f}},
         "The plasticine item 'g' has 1 distinct outline point" + welded},
        {"a ground of chords about 1e-9 m long",
         {{0, 0}, {3e-9f, 0}, {1.5e-9f, -2.6e-9f}},
         "The plasticine item 'g' has 1 distinct outline point" + welded},
        {"three points each one float step from the others", FloatSteps({16, 4}, {{0, 0}, {1, 0}, {0, 1}}),
         "The plasticine item 'g' has 1 distinct outline point" + welded},
        {"two points far apart, each listed twice",
         {{0, 0}, {2, 2}, {0, 0}, {2, 2}},
         "The plasticine item 'g' has 2 distinct outline points" + welded},
        {"points 0.006 m apart, whose smoothed outline of 0.01 m leaves no chord 0.005 m long",
         {{16, 4}, {16.006f, 4}, {16.003f, 3.9948f}},
         "The plasticine item 'g' is too small: its smoothed outline leaves 0 chords at least 0.005 m "
         "long; a ground needs at least 3."},
        {"a point that is not a number",
         {{16, 4}, {18, 4}, {std::numeric_limits<float>::quiet_NaN(), 2}},
         "The plasticine item 'g' has an outline point that is not a finite number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string failure;
        try {
            Load({GroundItem(c.outline, "g"), Ball(c.outline[0] + Vector2(0, 2))});
        } catch (const Pelmora2D::InvalidDataException& error) {
            failure = error.what();
        }
        EXPECT_EQ(failure, c.failure);
    }
}

// Welding keeps the first point of each cluster, round the ring from the last point to the first:
// an outline with points a float step apart or within the slop builds the very ring of the outline
// without them, and plays.
TEST_F(PlasticineBodyClipTest, CloseOutlinePointsAreWeldedIntoTheRingOfTheOutlineWithoutThem) {
    const std::vector<Vector2> plain = FlatOutline();
    auto with = [&plain](std::size_t at, std::vector<Vector2> extra) {
        std::vector<Vector2> outline = plain;
        outline.insert(outline.begin() + static_cast<std::ptrdiff_t>(at), extra.begin(), extra.end());
        return outline;
    };
    const Vector2 corner = plain[18];  // (33, -1)
    struct Case {
        const char* what;
        std::vector<Vector2> outline;
    };
    const Case cases[] = {
        {"a corner and a point one float step from it",
         with(19, {{std::nextafter(corner.X, 40.0f), corner.Y}})},
        {"a corner and three more within 0.005 m of it",
         with(19,
              {corner + Vector2(0.004f, 0), corner + Vector2(0.003f, 0.003f), corner + Vector2(0, 0.0045f)})},
        {"a last point within the slop of the first", with(plain.size(), {plain[0] + Vector2(0, -0.0049f)})},
    };
    Load({GroundItem(plain)});
    std::vector<std::pair<Vector2, float>> rest;
    for (const auto& item : Ground().Items()) {
        rest.emplace_back(item->RestPosition(), item->Part().RestAngle());
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load({GroundItem(c.outline), Ball({16, 6})});
        ASSERT_EQ(Ground().PartCount(), rest.size());
        for (std::size_t i = 0; i < rest.size(); ++i) {
            EXPECT_EQ(Ground().Part(i).RestPosition(), rest[i].first) << i;
            EXPECT_EQ(Ground().Part(i).RestAngle(), rest[i].second) << i;
        }
        harness.Step(30);
        for (const auto& item : Ground().Items()) {
            ASSERT_TRUE(std::isfinite(item->Part().Body().Position().X));
        }
    }
}

// A corner point given twice is no near point to weld but a sharp corner, as levels draw one: the
// ground differs from the one with the corner once (rounded off), a part's chord ends on the corner,
// a third copy adds nothing, and the ground plays.
TEST_F(PlasticineBodyClipTest, ACornerGivenTwiceStaysASharpCorner) {
    const std::vector<Vector2> once = FlatOutline();
    const Vector2 corner = once[18];  // (33, -1)
    auto with = [&once, corner](std::size_t copies) {
        std::vector<Vector2> outline = once;
        outline.insert(outline.begin() + 19, copies, corner);
        return outline;
    };
    // Each part's chord ends, from its rest position and angle: the chord runs along the top of the
    // part's box, PartHalfHeight above its centre, half its width to either side.
    const auto chordEnds = [this] {
        std::vector<Vector2> ends;
        for (const auto& item : Ground().Items()) {
            const float angle = item->Part().RestAngle();
            const Vector2 along(std::cos(angle), std::sin(angle));
            const Vector2 up(-along.Y, along.X);
            const Vector2 middle = item->RestPosition() + up * PlasticineUtil::PartHalfHeight;
            ends.push_back(middle - along * (item->Width() / 2));
            ends.push_back(middle + along * (item->Width() / 2));
        }
        return ends;
    };
    const auto reaches = [corner](const std::vector<Vector2>& ends) {
        return std::any_of(ends.begin(), ends.end(), [corner](Vector2 end) { return (end - corner).Length() < 1e-4f; });
    };
    Load({GroundItem(once)});
    const std::uint64_t rounded = WorldHash(Builder().World());
    EXPECT_FALSE(reaches(chordEnds()));
    Load({GroundItem(with(1)), Ball({16, 6})});
    const std::vector<Vector2> sharp = chordEnds();
    EXPECT_TRUE(reaches(sharp));
    Load({GroundItem(with(1))});
    EXPECT_NE(WorldHash(Builder().World()), rounded);
    Load({GroundItem(with(2)), Ball({16, 6})});
    EXPECT_EQ(chordEnds(), sharp);
    harness.Step(30);
    for (const auto& item : Ground().Items()) {
        ASSERT_TRUE(std::isfinite(item->Part().Body().Position().X));
    }
}

// The smallest grounds there are: chords of the smoothed outline closer than the slop are welded
// into longer ones, at least 0.005 m each; a ball falls on it, its touches walk the ring, and the
// frames go on.
TEST_F(PlasticineBodyClipTest, ATinyGroundKeepsChordsOfAtLeastTheSlopAndABallFallsOnIt) {
    struct Case {
        const char* what;
        std::vector<Vector2> outline;
    };
    const Case cases[] = {
        {"a triangle of 0.03 m sides", {{16, 4}, {16.03f, 4}, {16.015f, 3.974f}}},
        {"a triangle of 0.012 m sides", {{16, 4}, {16.012f, 4}, {16.006f, 3.9896f}}},
        // A point visited twice: the smoothed piece at (17, 4) runs out from the middle of its
        // edges and back, and the chord ends a third of the way out and back meet.
        {"a spike out and back", {{15, 4}, {17, 4}, {15, 4}, {16, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load({GroundItem(c.outline), Ball({16, 6})});
        ASSERT_GE(Ground().PartCount(), 3u);
        for (const auto& item : Ground().Items()) {
            EXPECT_GE(item->Width(), 0.005f);
            EXPECT_TRUE(std::isfinite(item->RestPosition().X) && std::isfinite(item->RestPosition().Y));
            item->Part().CreateGrass();
        }
        harness.Step(120);
        const BodyHandle ball = Builder().BodyById("ball");
        EXPECT_TRUE(std::isfinite(ball.Position().Y));
    }
}

// A touch whose reach is longer than the whole ring presses every part once: the walk back along
// Previous takes them all, and the walk on along Next none (it would find them pressed again with
// the other sign). A walk that summed chord widths until the reach would not end.
TEST_F(PlasticineBodyClipTest, ATouchReachingRoundTheRingPressesEachPartOnce) {
    Load({GroundItem(SmallTriangle({16, 2}))});
    PlasticineItem& touched = Ground().FirstItem();
    for (const auto& item : Ground().Items()) {
        item->Part().CreateGrass();
    }
    const BodyClip& toucher = touched.Part();
    for (float reach : {1e30f, std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(reach);
        touched.UpdateTouchesBodyClipDistance(0.1f, toucher, reach);
        float last = 0.1f;
        for (PlasticineItem* item = touched.Previous; item != &touched; item = item->Previous) {
            const Content::Effects::GrassController& grass = *item->Part().Grass();
            EXPECT_EQ(grass.TouchingObject(), &toucher);
            // Farther along Previous, farther from the touch.
            EXPECT_GT(grass.TouchOffset(), last);
            last = grass.TouchOffset();
        }
    }
}

}  // namespace
}  // namespace Velvane::Gameplay
