/*
 * Loads numbered sample levels through the harness and checks each one's object of interest, found
 * by id, for its exact class. Every level is then stepped for a while, and must keep all body
 * positions finite and log no trace line that names one of the five classes under test. The
 * balloon and portal levels are also played through to the "finished" outcome by touch input or by
 * simply stepping.
 */
#include <gtest/gtest.h>

#include <box2d/b2_body.h>

#include <cmath>
#include <string>

#include "gameplay/objects/DragableBodyClip.h"
#include "gameplay/objects/RotatorBodyClip.h"
#include "gameplay/objects/RoundDragBodyClip.h"
#include "gameplay/objects/TeleportBodyClip.h"
#include "gameplay/objects/balloon/BaloonBodyClip.h"
#include "gameplay/objects/balloon/BaloonTail.h"
#include "tests/gameplay/GameplayFixture.h"

namespace Velvane::Gameplay {
namespace {

using Testing::GameplayFixture;

// The sample levels of the balloon, the portals, the two blocks and the rotator wheel.
class NewFriendsShowcasesTest : public GameplayFixture {
protected:
    // Steps taken before the balloon level is touched; by then the outcome is expected to read
    // "playing".
    static constexpr int FramesUntilPlaying = 100;

    VelvaneGame& LoadShowcase(int number) { return harness.LoadFile(Testing::SampleLevel(number)); }

    // Every body still in the level has a finite place.
    void ExpectFiniteWorld() {
        // Checks both coordinates of every body left in the builder's world; a single NaN or
        // infinity fails the case.
        for (const BodyHandle& body : Builder().World().Bodies()) {
            EXPECT_TRUE(std::isfinite(body.Position().X) && std::isfinite(body.Position().Y));
        }
    }
};

TEST_F(NewFriendsShowcasesTest, EveryShowcaseBuildsItsObjectsAndPlaysWithoutAFault) {
    struct Case {
        int number;
        const char* id;
        const std::type_info& kind;
    };
    const Case cases[] = {
        {97, "balloon", typeid(BaloonBodyClip)},      {98, "entry", typeid(TeleportBodyClip)},
        {99, "block", typeid(DragableBodyClip)},      {105, "block", typeid(RoundDragBodyClip)},
        {108, "wheel", typeid(RotatorBodyClip)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // Cleared for each level, so only lines logged while this level loads and runs are checked
        // below.
        trace.clear();
        LoadShowcase(c.number);
        BodyClip* clip = Builder().ClipById(c.id);
        ASSERT_NE(clip, nullptr);
        // typeid of the dereferenced clip gives its dynamic type, so a subclass of the expected
        // class fails too.
        EXPECT_EQ(typeid(*clip), c.kind);
        harness.Step(600);
        ExpectFiniteWorld();
        // Any trace line that names one of the five classes counts as a fault in that class.
        for (const std::string& line : trace) {
            for (const char* name : {"BaloonBodyClip", "TeleportBodyClip", "DragableBodyClip", "RoundDragBodyClip",
                                     "RotatorBodyClip"}) {
                EXPECT_EQ(line.find(name), std::string::npos) << line;
            }
        }
    }
}

// Drag the string's end onto the hero: the balloon carries it up into the exit.
TEST_F(NewFriendsShowcasesTest, TheBalloonLevelIsFinishedByLinkingTheBalloonToTheHero) {
    LoadShowcase(97);
    harness.Step(FramesUntilPlaying);
    auto* balloon = dynamic_cast<BaloonBodyClip*>(Builder().ClipById("balloon"));
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(harness.Outcome(), "playing");
    // The touch starts at the tail's end, then moves onto the hero's position.
    harness.TouchDown(1, balloon->Tail().End().Position());
    harness.Step();
    harness.TouchMove(1, *harness.HeroPosition());
    // At most 30 steps; the loop stops at the first step after which the balloon reports Linked.
    for (int i = 0; i < 30 && !balloon->Linked(); ++i) {
        harness.Step();
    }
    ASSERT_TRUE(balloon->Linked());
    harness.TouchUp(1);
    // Stops as soon as the outcome leaves "playing", after at most 1200 steps.
    for (int i = 0; i < 1200 && harness.Outcome() == "playing"; ++i) {
        harness.Step();
    }
    EXPECT_EQ(harness.Outcome(), "finished");
}

// The hero rolls into the first portal and drops out of the second into the exit.
TEST_F(NewFriendsShowcasesTest, ThePortalLevelSendsTheHeroOverTheExit) {
    LoadShowcase(98);
    auto* entry = dynamic_cast<TeleportBodyClip*>(Builder().ClipById("entry"));
    ASSERT_NE(entry, nullptr);
    int uses = 0;
    // Exactly one use is expected, so the hero passes through the portal pair once.
    entry->UseEvent().AddListener(Pelmora2D::Action([&uses] { ++uses; }));
    for (int i = 0; i < 1200 && harness.Outcome() == "playing"; ++i) {
        harness.Step();
    }
    EXPECT_EQ(uses, 1);
    EXPECT_EQ(harness.Outcome(), "finished");
}

}  // namespace
}  // namespace Velvane::Gameplay
