/*
 * Plays four sample levels of springs and suckers with scripted touches and checks that each
 * reaches the "finished" outcome. LoadShowcase loads a numbered sample level, checks the load
 * trace and returns the clip with the given id cast to the wanted class. Finishes then steps the
 * game until the outcome is reached or the frames run out. Each test must call LoadShowcase first,
 * since the clip it returns and the harness state it sets up are what the scripted touches act on.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/util/VectorUtil.h"
#include "gameplay/objects/springs/RotatableSpringBodyClip.h"
#include "gameplay/objects/springs/SpringBodyClip.h"
#include "gameplay/objects/suckers/SpringSuckerBodyClip.h"
#include "gameplay/objects/suckers/SuckerBodyClip.h"
#include "tests/gameplay/hero/HeroFixture.h"

namespace Velvane::Gameplay {
namespace {

using Testing::HeroFixture;
using Testing::SampleLevel;

// The sample levels of springs and suckers, played through touches to their end.
class SpringsAndSuckersShowcaseTest : public HeroFixture {
protected:
    // Fails the test for each trace line reporting "type not found", so an item whose type the
    // factory does not know shows up here rather than as a level that merely does not finish.
    template <class T>
    T& LoadShowcase(int number, const char* id) {
        harness.LoadFile(SampleLevel(number));
        for (const std::string& line : trace) {
            EXPECT_EQ(line.find("type not found"), std::string::npos) << line;
        }
        auto* clip = dynamic_cast<T*>(Builder().ClipById(id));
        EXPECT_NE(clip, nullptr);
        return *clip;
    }

    // Returns true as soon as the harness reports "finished"; 900 frames is the default budget,
    // and callers may pass another.
    bool Finishes(int frames = 900) {
        return StepUntil([&] { return harness.Outcome() == "finished"; }, frames);
    }
};

TEST_F(SpringsAndSuckersShowcaseTest, ATapShootsTheHeroOverTheWall) {
    auto& spring = LoadShowcase<SpringBodyClip>(33, "spring");
    // Waits until the spring is loaded; the message gives the hero's position if it never is.
    ASSERT_TRUE(StepUntil([&] { return spring.Loaded(); }, 400))
        << harness.HeroPosition()->X << ", " << harness.HeroPosition()->Y;
    // A touch held for a single frame and then lifted counts as one tap on the spring.
    harness.TouchDown(1, spring.TouchCentre());
    harness.Step();
    harness.TouchUp(1);
    EXPECT_TRUE(Finishes()) << harness.HeroPosition()->X << ", " << harness.HeroPosition()->Y;
}

TEST_F(SpringsAndSuckersShowcaseTest, TheAimedSpringIsTurnedTowardTheExitAndFired) {
    auto& spring = LoadShowcase<RotatableSpringBodyClip>(13, "spring");
    ASSERT_TRUE(StepUntil([&] { return spring.Loaded(); }, 400))
        << harness.HeroPosition()->X << ", " << harness.HeroPosition()->Y;
    const Vector2 centre = spring.Body().Position();
    // Points on a ring 2.6666667 m around the spring's centre, at the given angle in radians.
    auto ring = [&](float angle) { return centre + Pelmora2D::VectorUtil::ToVector(2.6666667f, angle); };
    const float up = std::numbers::pi_v<float> / 2;
    harness.TouchDown(1, ring(up));
    harness.Step();
    // Dragging the touch 0.3926991 rad (pi/8) clockwise from straight up should turn the target by
    // exactly one 22.5 degree step.
    harness.TouchMove(1, ring(up - 0.3926991f));
    harness.Step();
    ASSERT_TRUE(spring.Turning());
    EXPECT_FLOAT_EQ(spring.TargetAngle(), -0.3926991f) << "one step of 22.5 degrees";
    // Exact equality: the spring must end its turn precisely on the target angle.
    ASSERT_TRUE(StepUntil([&] { return spring.Body().Angle() == spring.TargetAngle(); }, 300));
    harness.TouchUp(1);
    harness.Step();
    // A second touch, at the centre rather than on the ring, fires the turned spring.
    harness.TouchDown(2, centre);
    harness.Step();
    harness.TouchUp(2);
    EXPECT_TRUE(Finishes()) << harness.HeroPosition()->X << ", " << harness.HeroPosition()->Y;
}

TEST_F(SpringsAndSuckersShowcaseTest, ABarDraggedAcrossThePitCarriesTheHero) {
    auto& sucker = LoadShowcase<SuckerBodyClip>(16, "sucker");
    const Vector2 base = sucker.Body().Position();
    harness.Step(10);
    harness.TouchDown(1, base);
    harness.Step();
    // Dragging 5.6 m right and 0.4 m down from the sucker's base draws the bar that must carry the
    // hero over the pit.
    harness.TouchMove(1, base + Vector2{5.6f, -0.4f});
    harness.Step();
    harness.TouchUp(1);
    harness.Step();
    ASSERT_TRUE(sucker.HasBar());
    EXPECT_TRUE(Finishes()) << harness.HeroPosition()->X << ", " << harness.HeroPosition()->Y;
    EXPECT_EQ(Game().Failures(), 0);
}

TEST_F(SpringsAndSuckersShowcaseTest, ThePresetSpringyBarBouncesTheHeroAcross) {
    auto& sucker = LoadShowcase<SpringSuckerBodyClip>(90, "sucker");
    int bounces = 0;
    // Counts each bounce the bar gives, to show the hero crossed by bouncing.
    sucker.BounceEvent().AddListener([&bounces] { ++bounces; });
    EXPECT_TRUE(sucker.HasBar());
    EXPECT_TRUE(Finishes());
    EXPECT_GT(bounces, 0);
    EXPECT_EQ(Game().Failures(), 0);
}

}  // namespace
}  // namespace Velvane::Gameplay
