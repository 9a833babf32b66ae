#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/util/Exceptions.h"
#include "gameplay/ISnotHolder.h"
#include "gameplay/objects/DragableBodyClip.h"
#include "gameplay/objects/EnergyBodyClip.h"
#include "gameplay/objects/RoundDragBodyClip.h"
#include "gameplay/objects/ropes/Arrays.h"
#include "gameplay/objects/ropes/SnotData.h"
#include "gameplay/physics/RevoluteJointHandle.h"
#include "tests/gameplay/objects/RopeTesting.h"
#include "tests/gameplay/physics/PhysicsTesting.h"

namespace Velvane::Gameplay {
namespace {

using Testing::AddBox;
using Testing::RopeFixture;

class SnotDataTest : public RopeFixture {};

// A prop that carries tentacle roots and is no block.
class Holder : public VelvaneBodyClip, public ISnotHolder {
public:
    using VelvaneBodyClip::VelvaneBodyClip;
};

TEST(ArraysTest, MaxItemTakesTheFirstOfTheHighestScores) {
    struct Case {
        std::vector<float> scores;
        int expected;  // index, -1 for none
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {{1, 3, 3}, 1}, {{}, -1}, {{-inf, nan}, -1}, {{nan, -5, 2}, 2}, {{-1, -1}, 0}, {{inf, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        std::vector<float> items = c.scores;
        const float* best = Arrays::MaxItem(items, [](float score) { return score; });
        EXPECT_EQ(best == nullptr ? -1 : static_cast<int>(best - items.data()), c.expected);
    }
}

TEST_F(SnotDataTest, ARopeWithoutPartsHasNoEndBody) {
    LoadOnce({});
    SnotData empty(Builder().World());
    EXPECT_THROW(empty.EndBody(), Pelmora2D::InvalidOperationException);
}

// The body a rope hangs from: a dynamic body under its start before a kinematic one before a static
// one, the ground body when there is none; a light pickup gives way to the ground body; holders
// take the root: exactly a track block at its root position, a round block and other holders at
// their centre. The parts are laid out from the item's start whatever the root; the rope's length
// is measured from the root.
TEST_F(SnotDataTest, RopesHangFromTheBodyUnderTheirStartAndHoldersTakeTheirRoots) {
    LoadOnce({});
    PhysicsWorld& world = Builder().World();
    auto config = [](float rotation) {
        return std::make_shared<Hashtable>(
            Hashtable{{"rotationOffset", std::to_string(rotation)}, {"scaleX", "1"}});
    };
    std::vector<std::shared_ptr<BodyClip>> clips;
    struct Case {
        const char* name;
        std::function<BodyHandle(Vector2 centre)> make;  // the expected anchor, empty for the ground body
        bool rootAtCentre;
        Vector2 rootOffset;  // from the centre, when not at the start or the centre
    };
    const Case cases[] = {
        {"nothing", [](Vector2) { return BodyHandle(); }, false, {}},
        {"static",
         [&](Vector2 c) {
             return AddBox(world, b2_staticBody, c, {1, 1});
         },
         false,
         {}},
        {"kinematic over static",
         [&](Vector2 c) {
             AddBox(world, b2_staticBody, c, {1, 1});
             return AddBox(world, b2_kinematicBody, c, {1, 1});
         },
         false,
         {}},
        {"dynamic over kinematic and static",
         [&](Vector2 c) {
             AddBox(world, b2_staticBody, c, {1, 1});
             BodyHandle dynamic = AddBox(world, b2_dynamicBody, c, {1, 1});
             AddBox(world, b2_kinematicBody, c, {1, 1});
             return dynamic;
         },
         false,
         {}},
        {"light pickup",
         [&](Vector2 c) {
             clips.push_back(BodyClip::Create<EnergyBodyClip>(
                 Builder(), AddBox(world, b2_dynamicBody, c, {1, 1}), nullptr, nullptr));
             return BodyHandle();
         },
         false,
         {}},
        {"track block turned a quarter",
         [&](Vector2 c) {
             BodyHandle body = AddBox(world, b2_kinematicBody, c, {1, 1});
             clips.push_back(BodyClip::Create<DragableBodyClip>(Builder(), body, nullptr, config(90)));
             return body;
         },
         false,
         {-2, 0}},
        {"round block",
         [&](Vector2 c) {
             BodyHandle body = AddBox(world, b2_kinematicBody, c, {1, 1});
             clips.push_back(BodyClip::Create<RoundDragBodyClip>(Builder(), body, nullptr, config(90)));
             return body;
         },
         true,
         {}},
        {"other holder",
         [&](Vector2 c) {
             BodyHandle body = AddBox(world, b2_kinematicBody, c, {1, 1});
             clips.push_back(BodyClip::Create<Holder>(Builder(), body, nullptr, nullptr));
             return body;
         },
         true,
         {}},
    };
    float x = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector2 centre(x, 20);
        x += 10;
        BodyHandle expected = c.make(centre);
        const Vector2 start = centre + Vector2(0.25f, 0.5f);
        auto snot = Build("snot", start, start - Vector2(0, 3));
        EXPECT_EQ(snot->AnchorBody(), expected ? expected : Builder().GroundBody());
        Vector2 root = start;
        if (c.rootAtCentre) {
            root = centre;
        } else if (!(c.rootOffset == Vector2())) {
            root = centre + c.rootOffset;
        }
        EXPECT_NEAR(snot->RootBody().Position().X, root.X, 1e-5f);
        EXPECT_NEAR(snot->RootBody().Position().Y, root.Y, 1e-5f);
        EXPECT_NEAR(snot->AnchorWorldPoint().X, root.X, 1e-5f);
        EXPECT_NEAR(snot->AnchorWorldPoint().Y, root.Y, 1e-5f);
        EXPECT_EQ(snot->RootJoint().BodyA(), snot->AnchorBody());
        EXPECT_EQ(snot->Metrics().Start, start);
        EXPECT_EQ(snot->Parts()[0].Position(), start + snot->Metrics().Step);
        // Its length runs from the root to the tip, wherever the root went.
        EXPECT_NEAR(snot->InitialLength(), Vector2::Distance(root, start - Vector2(0, 3)), 1e-5f);
    }
}

class AnchorDestroyedTest : public RopeFixture {
protected:
    // A rope hanging from a kinematic box turned by 0.3 rad, its root off the box's centre.
    void SetUp() override {
        LoadOnce({});
        box = AddBox(Builder().World(), b2_kinematicBody, {5, 10}, {1, 0.5f});
        box.SetTransform({5, 10}, 0.3f);
        snot = Build("snot", {5.5f, 10}, {5.5f, 6});
        snot->AnchorReplacedEvent().AddListener([this] { ++replaced; });
        box.SetAngularVelocity(0.5f);
        Step(30);
        pin = box.GetWorldPoint(snot->LocalAnchor());
    }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            Builder().World().Step(Testing::kFrame);
        }
    }

    // The rope hangs from the ground body at the point, pinned again, and stays there.
    void ExpectRepinned() {
        EXPECT_EQ(replaced, 1);
        EXPECT_EQ(snot->AnchorBody(), Builder().GroundBody());
        EXPECT_NEAR(snot->AnchorWorldPoint().X, pin.X, 1e-5f);
        EXPECT_NEAR(snot->AnchorWorldPoint().Y, pin.Y, 1e-5f);
        const RevoluteJointHandle& joint = snot->RootJoint();
        ASSERT_TRUE(joint.IsValid());
        EXPECT_EQ(joint.BodyA(), Builder().GroundBody());
        EXPECT_EQ(joint.BodyB(), snot->RootBody());
        Step(120);
        EXPECT_LT(Vector2::Distance(snot->RootBody().Position(), pin), 0.05f);
        EXPECT_LT(snot->EndBody().Position().Y, pin.Y);
        // The old body stays gone; its handle answers its last place.
        EXPECT_FALSE(box.IsValid());
    }

    BodyHandle box;
    std::shared_ptr<SnotData> snot;
    Vector2 pin;
    int replaced = 0;
};

TEST_F(AnchorDestroyedTest, TheRopeRepinsToTheGroundWhereItsAnchorLastHeldIt) {
    const RevoluteJointHandle old = snot->RootJoint();
    box.Destroy();
    EXPECT_FALSE(old.IsValid());
    ExpectRepinned();
}

TEST_F(AnchorDestroyedTest, AnAnchorDestroyedInsideAContactRepinsAfterTheStep) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(4.5f, 12);
    BodyHandle ball = Builder().World().CreateBody(def);
    Testing::AddCircle(ball, 0.3f);
    const int step = Testing::AskInFirstBeginContact(
        Builder().World(),
        [this](PhysicsContact&) {
            // The destruction waits for the step's end; the rope takes the place of the request.
            pin = box.GetWorldPoint(snot->LocalAnchor());
            box.Destroy();
            EXPECT_EQ(snot->AnchorBody(), Builder().GroundBody());
        },
        [&](PhysicsContact& contact) { return Testing::Joins(contact, box, ball); });
    ASSERT_GE(step, 0);
    ExpectRepinned();
}

TEST_F(AnchorDestroyedTest, ARopeWhoseRootJointWasTakenAwayIsNotPinnedAgain) {
    snot->RootJoint().Destroy();
    snot->SetRootJoint({});
    const std::size_t joints = Builder().World().Joints().size();
    box.Destroy();
    EXPECT_EQ(snot->AnchorBody(), Builder().GroundBody());
    EXPECT_FALSE(snot->RootJoint().IsValid());
    EXPECT_EQ(Builder().World().Joints().size(), joints);
}

TEST_F(AnchorDestroyedTest, ARopeThatWentFirstHearsNothing) {
    snot.reset();
    box.Destroy();
    Step(2);
    EXPECT_EQ(replaced, 0);
}

}  // namespace
}  // namespace Velvane::Gameplay
