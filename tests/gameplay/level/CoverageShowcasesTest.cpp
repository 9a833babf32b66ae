/*
 * Loads numbered sample levels through the hero fixture's harness and checks that level objects
 * are wired to what they belong to. The objects checked are a revolute hinge joining beam and
 * gate, foregrounds and the level's light point, mounted springs with their block or wheel, and
 * hints with their subjects. Every load goes through a helper that fails the test on any trace
 * line reporting an unknown type or an unprocessed item. Some tests load two or three levels in
 * turn through the same harness.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "content/level/LevelXmlReader.h"
#include "gameplay/foregrounds/AlphaForeground.h"
#include "gameplay/foregrounds/KaktusForeground.h"
#include "gameplay/hints/MoveHint.h"
#include "gameplay/hints/RelsHint.h"
#include "gameplay/hints/RotatableSpringHint.h"
#include "gameplay/hints/SpringBridgeHint.h"
#include "gameplay/objects/DragableBodyClip.h"
#include "gameplay/objects/RotatorBodyClip.h"
#include "gameplay/objects/springs/JoinableSpringBodyClip.h"
#include "gameplay/objects/springs/MovableSpringBodyClip.h"
#include "gameplay/objects/springs/RotatableSpringBodyClip.h"
#include "gameplay/objects/suckers/SpringSuckerBodyClip.h"
#include "gameplay/objects/tentacles/SnotPoint.h"
#include "tests/gameplay/hero/HeroFixture.h"

namespace Velvane::Gameplay {
namespace {

using Testing::HeroFixture;
using Testing::SampleLevel;

// The showcase levels of the hinge, the foregrounds with the light point, the mounted springs and
// the hints of springs, blocks and movable roots: each object finds what it belongs to.
class CoverageShowcasesTest : public HeroFixture {
protected:
    // Every trace line is checked after the load. EXPECT rather than ASSERT lets each offending
    // line be reported with its text while the test goes on.
    void LoadShowcase(int number) {
        harness.LoadFile(SampleLevel(number));
        for (const std::string& line : trace) {
            EXPECT_EQ(line.find("type not found"), std::string::npos) << line;
            EXPECT_EQ(line.find("Not Processed"), std::string::npos) << line;
        }
    }

    // Expects exactly one clip of type T. With none it returns nullptr, so callers must ASSERT_NE
    // before using it. With several, the test is marked failed but the first one is still
    // returned.
    template <class T>
    T* Only() {
        std::vector<T*> found = ClipsOf<T>();
        EXPECT_EQ(found.size(), 1u);
        return found.empty() ? nullptr : found.front();
    }

    // Steps until the harness outcome reads "finished", for at most the given number of frames
    // (1800 by default), and returns what StepUntil reports.
    bool Finishes(int frames = 1800) {
        return StepUntil([&] { return harness.Outcome() == "finished"; }, frames);
    }
};

TEST_F(CoverageShowcasesTest, TheHeroPushesTheHingedGateOpen) {
    LoadShowcase(9);
    const auto* hinge = Builder().ObjectById("hinge");
    ASSERT_NE(hinge, nullptr);
    ASSERT_TRUE(std::holds_alternative<JointHandle>(*hinge));
    const JointHandle& joint = std::get<JointHandle>(*hinge);
    EXPECT_EQ(joint.Type(), e_revoluteJoint);
    EXPECT_EQ(joint.BodyA(), Builder().BodyById("beam"));
    const BodyHandle gate = Builder().BodyById("gate");
    EXPECT_EQ(joint.BodyB(), gate);
    // The plain circle item rolls down ahead of the hero and opens the gate first.
    const BodyHandle ball = Builder().BodyById("ball");
    ASSERT_TRUE(ball);
    // The plank hangs straight under the hinge at the start.
    const float hingeX = gate.WorldCenter().X;
    bool ballFirst = false;
    float widest = 0;
    EXPECT_TRUE(StepUntil(
        [&] {
            // Widest starts at 0, so only a positive swing can raise it. A gate swinging the other
            // way leaves it at 0 and fails the 0.5 check.
            widest = std::max(widest, gate.Angle());
            // Set on any frame where the ball is already past the hinge while the hero has not
            // reached it. Once set it stays true.
            if (ball.WorldCenter().X > hingeX && harness.HeroPosition()->X < hingeX) {
                ballFirst = true;
            }
            return harness.Outcome() == "finished";
        },
        1800));
    EXPECT_TRUE(ballFirst);
    EXPECT_GT(widest, 0.5f) << "swung toward the exit, wide open";
    EXPECT_EQ(Game().Failures(), 0);
}

TEST_F(CoverageShowcasesTest, ForegroundsStandInFrontAndTheLightComesFromTheLevel) {
    LoadShowcase(82);
    ASSERT_TRUE(Game().IsBlack());
    EXPECT_EQ(ClipsOf<AlphaForeground>().size(), 2u);
    const std::vector<KaktusForeground*> cacti = ClipsOf<KaktusForeground>();
    ASSERT_EQ(cacti.size(), 2u);
    for (KaktusForeground* cactus : cacti) {
        EXPECT_NE(ArtOf(cactus->Clip()).find("McKaktusView0Black"), std::string::npos)
            << ArtOf(cactus->Clip());
    }
    // The light point is the level's own.
    std::ifstream stream(SampleLevel(82), std::ios::binary);
    auto level = Content::LevelXmlReader::Read(stream, "level82iPhone.xml");
    std::optional<Vector2> light;
    for (const Content::Value& layer : *level->Items) {
        for (const Content::Value& item : *layer.AsHashtable()->GetObject("children", true).As<List>()) {
            // Every layer's children are scanned. If more than one lightPoint item exists, the
            // last one found is the one compared.
            if (*item.AsHashtable()->GetObject("config/type", true).Text() == "lightPoint") {
                light = *item.AsHashtable()->GetObject("position", true).Point();
            }
        }
    }
    ASSERT_TRUE(light.has_value());
    EXPECT_EQ(Game().LightPoint(), *light);
    EXPECT_TRUE(Finishes());
}

TEST_F(CoverageShowcasesTest, MountedSpringsFindTheirBlockAndWheel) {
    LoadShowcase(96);
    harness.Step();
    auto* movable = Only<MovableSpringBodyClip>();
    ASSERT_NE(movable, nullptr);
    EXPECT_EQ(movable->Support(), Builder().ClipById("block"));
    auto* rels = Only<RelsHint>();
    ASSERT_NE(rels, nullptr);
    EXPECT_EQ(rels->Subject(), Builder().ClipById("block"));
    // Up to 400 frames for the spring to load. ASSERT stops the test here, so level 107 is never
    // loaded if this fails.
    ASSERT_TRUE(StepUntil([&] { return movable->Loaded(); }, 400));

    LoadShowcase(107);
    auto* joinable = Only<JoinableSpringBodyClip>();
    ASSERT_NE(joinable, nullptr);
    EXPECT_EQ(joinable->Rotator(), Builder().ClipById("wheel"));
    EXPECT_TRUE(StepUntil([&] { return joinable->Loaded(); }, 400));
}

TEST_F(CoverageShowcasesTest, HintsFindTheObjectsTheyExplain) {
    LoadShowcase(141);
    harness.Step(2);
    auto* rotate = Only<RotatableSpringHint>();
    ASSERT_NE(rotate, nullptr);
    EXPECT_EQ(rotate->Subject(), Builder().ClipById("spring"));

    LoadShowcase(132);
    auto* bridge = Only<SpringBridgeHint>();
    ASSERT_NE(bridge, nullptr);
    EXPECT_EQ(bridge->Subject(), Builder().ClipById("sucker"));
    EXPECT_TRUE(bridge->Armed()) << "the bar is preset, so the hint shows by the clock";

    LoadShowcase(133);
    harness.Step(2);
    auto* move = Only<MoveHint>();
    ASSERT_NE(move, nullptr);
    ASSERT_NE(move->Subject(), nullptr);
    // After two steps the move hint's subject must already be occupied.
    EXPECT_TRUE(move->Subject()->Occupied());
}

}  // namespace
}  // namespace Velvane::Gameplay
