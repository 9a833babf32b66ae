/*
 * Tests for the rope processors: which processors the builder registers and in what order, how a
 * rope's length is cut into parts, and the bodies, fixtures and joints each kind builds. It also
 * checks the trampoline's plank clips and end pins, how springs behave when a body changes type,
 * which exceptions bad items raise, and that a level item gets its clip. RopeFixture supplies
 * Builder, Processor(type), RopeItem and Build. Some tests call LoadOnce before asking the
 * builder; others go straight to Build. Each test reads the processors' state back through the
 * builder's world, bodies and joints.
 */
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_joint.h>
#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

#include "engine/util/Exceptions.h"
#include "gameplay/ground/PlasticineConstants.h"
#include "gameplay/objects/ropes/BackSnotProcessor.h"
#include "gameplay/objects/ropes/BridgeSnotProcessor.h"
#include "gameplay/objects/ropes/SnotProcessor.h"
#include "gameplay/objects/ropes/StrongSnotProcessor.h"
#include "gameplay/objects/ropes/TrampolineSnotProcessor.h"
#include "gameplay/objects/ropes/VariableSnotProcessor.h"
#include "gameplay/objects/tentacles/SnotBodyClipBase.h"
#include "gameplay/objects/tentacles/TrampolinePartBodyClip.h"
#include "gameplay/physics/Box2DConfig.h"
#include "gameplay/physics/DistanceJointHandle.h"
#include "gameplay/physics/RevoluteJointHandle.h"
#include "tests/gameplay/objects/RopeTesting.h"

namespace Velvane::Gameplay {
namespace {

using Testing::RopeFixture;

class SnotProcessorTest : public RopeFixture {};

// The whole processor list is compared, so adding, dropping or reordering any processor type fails
// this test, not only the rope types.
TEST_F(SnotProcessorTest, TheRopesRegisterAfterTheGroundInTheirOrderWithTheirLongestParts) {
    LoadOnce({});
    std::vector<std::string> types;
    for (const auto& processor : Builder().Processors()) {
        types.push_back(processor->Type());
    }
    const std::vector<std::string> expected{"circle",     "polygon",      "body",       "editorRevoluteJoint",
                                            "plasticine", "snot",         "backSnot",   "strongSnot",
                                            "bridgeSnot", "variableSnot", "trampoline", "lightPoint",
                                            "foreground", "liana",        "hint"};
    EXPECT_EQ(types, expected);

    struct Case {
        const char* type;
        const std::type_info& kind;
        float maxPartLength;
    };
    const Case cases[] = {
        {"snot", typeid(SnotProcessor), 1.6f},
        {"backSnot", typeid(BackSnotProcessor), 100.0f * Box2DConfig::kScale},
        {"strongSnot", typeid(StrongSnotProcessor), 0.6666667f},
        {"bridgeSnot", typeid(BridgeSnotProcessor), 0.8333333f},
        {"variableSnot", typeid(VariableSnotProcessor), 1.6f},
        {"trampoline", typeid(TrampolineSnotProcessor), 0.6666667f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SnotProcessor& processor = Processor(c.type);
        // typeid on a reference to a polymorphic class gives the object's dynamic type, so a
        // subclass of the expected processor would fail here.
        EXPECT_EQ(typeid(processor), c.kind);
        // Exact float comparison: each maximum must be exactly the value the processor stores, not
        // merely close to it.
        EXPECT_EQ(processor.MaxPartLength(), c.maxPartLength);
    }
    // This pins 100 design units times kScale to 3.3333335 m, so kScale works out to 1/30; a scale
    // change breaks both this line and the case above.
    EXPECT_EQ(Processor("backSnot").MaxPartLength(), 3.3333335f);
    EXPECT_EQ(TrampolineSnotProcessor::EndRadius, 0.16666667f);
}

// Part count is the ceiling of length over the longest part, raised to at least three. For
// example, snot 5.0/1.6 = 3.125 gives 4 parts of 1.25, and strongSnot 2.1/0.667 = 3.15 gives 4
// parts of 0.525. The trampoline also rounds up to an odd count, so 2.5/0.667 = 3.75 gives 4,
// which becomes 5.
TEST_F(SnotProcessorTest, MetricsCutTheLengthIntoTheFewestPartsOfAtLeastThree) {
    LoadOnce({});
    struct Case {
        const char* type;
        float length;
        float variableSize;  // design units
        int parts;
        float partLength;
    };
    // variableSnot: 60 design units add 2 m, so 3 + 2 = 5 m over 1.6 gives 4 parts of 1.25, laid
    // on the same 3 m line.
    const Case cases[] = {
        {"snot", 3.3f, 0, 3, 1.1f},
        {"snot", 5.0f, 0, 4, 1.25f},
        {"snot", 0.0f, 0, 3, 0.0f},
        {"backSnot", 5.0f, 0, 3, 5.0f / 3.0f},
        {"strongSnot", 2.1f, 0, 4, 0.525f},
        {"bridgeSnot", 4.0f, 0, 5, 0.8f},
        // the added length only makes more, closer parts on the same line
        {"variableSnot", 3.0f, 60, 4, 1.25f},
        // always an odd number of parts
        {"trampoline", 2.5f, 0, 5, 0.5f},
        {"trampoline", 1.0f, 0, 3, 1.0f / 3.0f},
        {"trampoline", 4.0f, 0, 7, 4.0f / 7.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.length));
        const Vector2 start(2, 8);
        const Vector2 end(2 + c.length, 8);
        auto item = RopeItem(c.type, start, end, {{"variableSize", std::to_string(c.variableSize)}});
        // The metrics come straight from the processor, with no bodies built, so only the
        // arithmetic is under test here.
        RopeMetricsWithCoords metrics = Processor(c.type).GetRopeMetricsEndItem(start, end, *item);
        EXPECT_EQ(metrics.PartCount, c.parts);
        EXPECT_FLOAT_EQ(metrics.PartLength, c.partLength);
        EXPECT_EQ(metrics.Start, start);
        // Step divides the straight span, not PartLength, by the count: for variableSnot it is
        // 0.75 while PartLength is 1.25.
        EXPECT_EQ(metrics.Step, (end - start) / static_cast<float>(c.parts));
    }
}

TEST_F(SnotProcessorTest, AZeroLengthRopeHasThreePartsAllAtItsStart) {
    for (const char* type : {"snot", "strongSnot", "bridgeSnot", "trampoline"}) {
        SCOPED_TRACE(type);
        // Start equals end, so the length is zero and the three-part minimum alone decides the
        // count.
        auto snot = Build(type, {4, 9}, {4, 9});
        ASSERT_EQ(snot->Parts().size(), 3u);
        for (const BodyHandle& part : snot->Parts()) {
            EXPECT_EQ(part.Position(), Vector2(4, 9));
        }
        EXPECT_EQ(snot->Metrics().PartLength, 0.0f);
    }
    // The planks of such a rope are the shortest the engine makes, not a polygon of one point.
    Builder().World().Step(0.01f);
}

// Every kind built from (2, 8) to (6, 8) over nothing: parts, densities, dampings, shapes, filters
// and joints.
TEST_F(SnotProcessorTest, EachKindMakesItsPartsAndJoints) {
    struct Case {
        const char* type;
        std::size_t parts;
        float rootDensity;
        float firstDensity;
        float lastDensity;
        float damping;
        bool round;         // sensor circles of radius 1/6, else planks
        b2JointType joint;  // between neighbours
        float frequency;    // of distance joints
        float dampingRatio;
        float hinge;  // where a revolute joint sits, in steps from the part toward the tip
    };
    // Strong and bridge densities fall from 0.26 by 0.13/n per part, so the tip ends at 0.13 +
    // 0.13/n. The snot's tip part is heavier, at 0.221, than its other parts.
    const Case cases[] = {
        {"snot", 3, 0.13f, 0.13f, 0.221f, 1, true, e_distanceJoint, 5, 0.1f, 0},
        {"backSnot", 3, 0.13f, 0.3f, 0.3f, 1, true, e_distanceJoint, 5, 0.1f, 0},
        // at the part's centre
        {"strongSnot", 6, 10, 0.26f, 0.13f + 0.13f / 6.0f, 0, true, e_revoluteJoint, 0, 0, 0},
        // at the plank's far end, a step back toward the root
        {"bridgeSnot", 5, 10, 0.26f, 0.13f + 0.13f / 5.0f, 0, false, e_revoluteJoint, 0, 0, -1},
        {"variableSnot", 3, 0.13f, 0.13f, 0.221f, 1, true, e_distanceJoint, 5, 0.1f, 0},
        {"trampoline", 7, 10, 2, 2, 0, false, e_distanceJoint, 4.5f, 1, 0},
    };
    // One above the other: a rope starting on another's root would hang from it.
    float y = 8;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Raised before the first build, so the ropes sit at y = 10, 12, 14 and so on; each row's
        // start stays clear of the others' roots.
        y += 2;
        // Every kind gets variableSize 0, because variableSnot refuses an item without it (see the
        // last error case) and the rest ignore it.
        auto snot = Build(c.type, {2, y}, {6, y}, {{"variableSize", "0"}});
        ASSERT_EQ(snot->Parts().size(), c.parts);
        // One joint per part: joint i joins part i to the part before it, and joint 0 joins the
        // first part to the root.
        ASSERT_EQ(snot->Joints().size(), c.parts);
        EXPECT_NEAR(snot->EndBody().Position().X, 6.0f, 1e-5f);
        EXPECT_EQ(snot->EndBody().Position().Y, y);
        EXPECT_EQ(snot->AnchorBody(), Builder().GroundBody());
        EXPECT_EQ(snot->AnchorWorldPoint(), Vector2(2, y));
        EXPECT_FLOAT_EQ(snot->InitialLength(), 4.0f);
        for (std::size_t i = 0; i < c.parts; ++i) {
            SCOPED_TRACE(i);
            const BodyHandle& part = snot->Parts()[i];
            EXPECT_EQ(part.Type(), b2_dynamicBody);
            EXPECT_EQ(part.Angle(), 0.0f);
            EXPECT_EQ(part.LinearDamping(), c.damping);
            ASSERT_EQ(part.Fixtures().size(), 1u);
            const FixtureHandle fixture = part.Fixtures()[0];
            EXPECT_EQ(fixture.Friction(), 1.0f);
            EXPECT_EQ(fixture.IsSensor(), c.round);
            if (c.round) {
                EXPECT_EQ(fixture.ShapeType(), b2Shape::e_circle);
                EXPECT_EQ(fixture.Shape()->m_radius, 1.0f / 6.0f);
                // Round parts are sensors in category 0x1. Planks and roots are in 0x2 with mask
                // 0xFFF9, which clears bits 0x2 and 0x4, so planks and roots never collide with
                // one another.
                EXPECT_EQ(fixture.FilterData().categoryBits, 0x1);
            } else {
                EXPECT_EQ(fixture.ShapeType(), b2Shape::e_polygon);
                EXPECT_EQ(fixture.FilterData().categoryBits, 0x2);
                EXPECT_EQ(fixture.FilterData().maskBits, 0xFFF9);
            }
            const JointHandle& joint = snot->Joints()[i];
            // The trampoline destroys its root, so its first joint is left as an invalid handle
            // and the chain checks start from joint 1.
            if (i == 0 && !snot->RootBody()) {
                // The trampoline's root went, and the joint to it.
                EXPECT_FALSE(joint.IsValid());
                continue;
            }
            ASSERT_TRUE(joint.IsValid());
            EXPECT_EQ(joint.Type(), c.joint);
            EXPECT_EQ(joint.BodyA(), i == 0 ? snot->RootBody() : snot->Parts()[i - 1]);
            EXPECT_EQ(joint.BodyB(), part);
            EXPECT_FALSE(joint.CollideConnected());
            if (c.joint == e_distanceJoint) {
                DistanceJointHandle spring(joint);
                EXPECT_EQ(spring.FrequencyHz(), c.frequency);
                EXPECT_EQ(spring.DampingRatio(), c.dampingRatio);
            } else {
                EXPECT_FALSE(RevoluteJointHandle(joint).IsLimitEnabled());
                // With hinge -1 and the bridge's 5 parts, step is 0.8: part i sits at 2 + 0.8(i+1)
                // and its hinge at 2 + 0.8i, which is the previous part's place.
                const float step = 4.0f / static_cast<float>(c.parts);
                EXPECT_NEAR(joint.AnchorB().X, part.Position().X + c.hinge * step, 1e-5f);
                EXPECT_EQ(joint.AnchorB().Y, y);
            }
        }
        EXPECT_EQ(snot->Parts().front().Fixtures()[0].Density(), c.firstDensity);
        EXPECT_FLOAT_EQ(snot->EndBody().Fixtures()[0].Density(), c.lastDensity);

        // The trampoline has no root body, so the root and pin checks below apply only to the
        // other kinds.
        if (!snot->RootBody()) {
            continue;
        }
        // The root: a sensor circle of radius 1/6 with the rope-part filter, pinned to the anchor.
        const BodyHandle& root = snot->RootBody();
        EXPECT_EQ(root.Position(), Vector2(2, y));
        EXPECT_EQ(root.Type(), b2_dynamicBody);
        const FixtureHandle rootFixture = root.Fixtures()[0];
        EXPECT_EQ(rootFixture.Density(), c.rootDensity);
        EXPECT_EQ(rootFixture.Shape()->m_radius, 1.0f / 6.0f);
        EXPECT_TRUE(rootFixture.IsSensor());
        EXPECT_EQ(rootFixture.FilterData().categoryBits, 0x2);
        EXPECT_EQ(rootFixture.FilterData().maskBits, 0xFFF9);
        const RevoluteJointHandle& pin = snot->RootJoint();
        ASSERT_TRUE(pin.IsValid());
        EXPECT_EQ(pin.BodyA(), Builder().GroundBody());
        EXPECT_EQ(pin.BodyB(), root);
        // The pin holds the root at the rope's start on the ground body, because nothing lies
        // under (2, y).
        EXPECT_EQ(pin.AnchorA(), Vector2(2, y));
        EXPECT_EQ(pin.LocalAnchorB(), Vector2(0, 0));
        EXPECT_FALSE(pin.CollideConnected());
        EXPECT_FALSE(pin.IsLimitEnabled());
    }
}

// 2.1 m makes 4 parts, and the density drops by 0.13/4 = 0.0325 per part, from 0.26 to 0.1625.
TEST_F(SnotProcessorTest, StrongRopesGetLighterTowardTheTip) {
    auto snot = Build("strongSnot", {2, 8}, {4.1f, 8});
    ASSERT_EQ(snot->Parts().size(), 4u);
    const float expected[] = {0.26f, 0.2275f, 0.195f, 0.1625f};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(snot->Parts()[i].Fixtures()[0].Density(), expected[i]);
    }
    // The hinges never break: the engine's unbounded default, with a handler that says so.
    EXPECT_EQ(snot->Joints()[1].Breakpoint(), std::numeric_limits<float>::infinity());
    EXPECT_EQ(snot->Joints()[1].BrokeEvent().ListenerCount(), 0u);
    // No listener is attached, and the static handler throws if it is ever called, so a joint
    // break would surface as an exception rather than pass silently.
    EXPECT_THROW(StrongSnotProcessor::OnJointBroke(1), Pelmora2D::NotImplementedException);
}

TEST_F(SnotProcessorTest, BridgePlanksAreOnePartLongAndTenUnitsThickHingedAtTheirFarEnd) {
    auto snot = Build("bridgeSnot", {2, 8}, {6, 8});
    // Half of ten design units in metres; the plank's thickness is twice this.
    const float third = Box2DConfig::ToMetres(10.0f) / 2.0f;
    for (std::size_t i = 0; i < snot->Parts().size(); ++i) {
        SCOPED_TRACE(i);
        const FixtureHandle plank = snot->Parts()[i].Fixtures()[0];
        // In the plank's own frame it runs from -0.8 to 0, so the body sits at the plank's far end
        // and the plank reaches back toward the root.
        const auto [low, high] = XExtent(plank);
        EXPECT_NEAR(low, -0.8f, 1e-5f);
        EXPECT_EQ(high, 0.0f);
        const b2AABB box = plank.AABB();
        // A polygon's bounding box in Box2D includes its skin radius of 0.01 on each side, on top
        // of the plank's thickness.
        EXPECT_NEAR(box.upperBound.y - box.lowerBound.y, 2 * third + 2 * 0.01f, 1e-5f);
        EXPECT_EQ(snot->Joints()[i].Type(), e_revoluteJoint);
        EXPECT_FLOAT_EQ(snot->Joints()[i].AnchorB().X, 2.0f + 0.8f * static_cast<float>(i));
        EXPECT_EQ(snot->Joints()[i].BrokeEvent().ListenerCount(), 0u);
    }
}

TEST_F(SnotProcessorTest, TrampolinePlanksOverlapAndTheBandIsPinnedAtBothEnds) {
    auto snot = Build("trampoline", {2, 8}, {6, 8});
    auto& trampoline = static_cast<TrampolineSnotProcessor&>(Processor("trampoline"));
    const std::size_t n = snot->Parts().size();
    ASSERT_EQ(n, 7u);
    const float part = 4.0f / 7.0f;
    for (std::size_t i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        const BodyHandle& plank = snot->Parts()[i];
        const auto [low, high] = XExtent(plank.Fixtures()[0]);
        // Each plank overlaps its neighbours by a quarter part on each side. The first plank does
        // not reach back past its start and the last does not reach past the end, so the band's
        // outer ends stay at the pins.
        EXPECT_NEAR(low, i == 0 ? -part : -1.25f * part, 1e-5f);
        EXPECT_NEAR(high, i == n - 1 ? 0.0f : 0.25f * part, 1e-5f);
        EXPECT_EQ(plank.AngularDamping(), 20.0f);
        // Each plank carries a plank clip that knows the band; the band keeps the clips.
        auto* clip = dynamic_cast<TrampolinePartBodyClip*>(plank.UserData());
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Snot(), snot.get());
        // The processor holds weak references to the latest band's clips, while the rope holds the
        // owning ones.
        EXPECT_EQ(trampoline.PartClips()[i].lock().get(), clip);
        EXPECT_EQ(snot->PartClips()[i].get(), clip);
        if (i > 0) {
            DistanceJointHandle spring(snot->Joints()[i]);
            EXPECT_EQ(spring.AnchorA(), spring.AnchorB());
            EXPECT_FLOAT_EQ(spring.AnchorB().X, 2.0f + part * static_cast<float>(i));
            // Rest length 0, which the engine raises to its least.
            EXPECT_EQ(spring.Length(), 0.005f);
        }
    }
    // The root is gone; both ends are pinned to the ground, each with a static bump below it.
    EXPECT_FALSE(snot->RootBody());
    std::vector<Vector2> pins;
    for (const JointHandle& joint : Builder().World().Joints()) {
        if (joint.BodyA() == Builder().GroundBody()) {
            EXPECT_EQ(joint.Type(), e_revoluteJoint);
            pins.push_back(joint.AnchorA());
        }
    }
    // Order follows the world's joint list, which here yields the end pin before the start pin.
    EXPECT_EQ(pins, (std::vector<Vector2>{{6, 8}, {2, 8}}));
    int bumps = 0;
    for (const BodyHandle& body : Builder().World().Bodies()) {
        if (body.Type() == b2_staticBody && !(body == Builder().GroundBody())) {
            ++bumps;
            EXPECT_EQ(body.Fixtures()[0].Shape()->m_radius, 0.16666667f);
            EXPECT_FALSE(body.Fixtures()[0].IsSensor());
            EXPECT_EQ(body.Fixtures()[0].FilterData().categoryBits, 0x2);
            // One radius (five design units) above each end.
            EXPECT_TRUE(body.Position() == Vector2(2, 8 + 0.16666667f) ||
                        body.Position() == Vector2(6, 8 + 0.16666667f));
        }
    }
    EXPECT_EQ(bumps, 2);

    // A second band starts a new list of plank clips; the first band keeps its own.
    auto second = Build("trampoline", {2, 12}, {3, 12});
    // A 1 m band makes 3 parts, and the processor's list now holds only those 3 clips.
    EXPECT_EQ(trampoline.PartClips().size(), 3u);
    EXPECT_EQ(snot->PartClips().size(), 7u);
    // The plank clips go with their band's rope, and their planks forget them.
    const BodyHandle plank = second->Parts()[0];
    second.reset();
    // After the rope is released the processor's weak reference has expired, so the rope held the
    // only owning reference.
    EXPECT_TRUE(trampoline.PartClips()[0].expired());
    EXPECT_EQ(plank.UserData(), nullptr);
}

// Frequency and damping ratio are kept fixed while stiffness is recomputed from the bodies'
// masses. Making the tip static changes the stiffness, and making it dynamic again restores the
// exact earlier value.
TEST_F(SnotProcessorTest, SpringsKeepTheirFrequencyAndDampingRatioThroughBodyTypeChanges) {
    auto snot = Build("snot", {2, 8}, {2, 4});
    DistanceJointHandle spring(snot->Joints().back());
    const float stiffness = spring.Stiffness();
    ASSERT_GT(stiffness, 0.0f);
    snot->EndBody().SetType(b2_staticBody);
    EXPECT_EQ(spring.FrequencyHz(), 5.0f);
    EXPECT_EQ(spring.DampingRatio(), 0.1f);
    EXPECT_NE(spring.Stiffness(), stiffness);
    snot->EndBody().SetType(b2_dynamicBody);
    EXPECT_EQ(spring.Stiffness(), stiffness);
    EXPECT_EQ(spring.FrequencyHz(), 5.0f);
}

TEST_F(SnotProcessorTest, MissingOrMalformedEndsFailTheBuild) {
    LoadOnce({});
    auto noStart = RopeItem("snot", {1, 1}, {2, 2});
    noStart->Remove("start");
    EXPECT_THROW(Processor("snot").CreateSnot(*noStart), Pelmora2D::KeyNotFoundException);
    auto textEnd = RopeItem("snot", {1, 1}, {2, 2});
    // A hashtable in place of the end point is a type error, not a missing key.
    textEnd->Set("end", std::make_shared<Hashtable>());
    EXPECT_THROW(Processor("snot").CreateSnot(*textEnd), Pelmora2D::InvalidCastException);
    auto noSize = RopeItem("variableSnot", {1, 1}, {2, 2});
    // RopeItem adds variableSize only when extras ask for it, so here the key is missing.
    EXPECT_THROW(Processor("variableSnot").CreateSnot(*noSize), Pelmora2D::KeyNotFoundException);
}

TEST_F(SnotProcessorTest, ALevelItemMakesItsRopeAndItsClipOnIt) {
    auto item = RopeItem("snot", {3, 9}, {3, 6}, {{"clipType", "SnotBodyClip"}});
    LoadOnce({item});
    // ground, root and three parts
    EXPECT_EQ(Builder().World().BodyCount(), 5u);
    ASSERT_EQ(Builder().Clips().size(), 1u);
    auto* clip = dynamic_cast<SnotBodyClipBase*>(Builder().Clips().front().get());
    ASSERT_NE(clip, nullptr);
    // The clip is placed on the rope's tip body, so the tip is what moves and is tested as the
    // clip's body.
    EXPECT_EQ(clip->Body(), clip->Snot().EndBody());
}

}  // namespace
}  // namespace Velvane::Gameplay
