// The planet scenes of the carousel, each made alone in a running menu and set to a depth: what
// their decorations do in front, near the front and farther away.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "content/effects/ButterFly.h"
#include "content/effects/particles/GravityParticle.h"
#include "content/effects/particles/WhiteSmoke.h"
#include "engine/visual/Sprite.h"
#include "gameplay/objects/PlanetEye.h"
#include "gameplay/objects/PlanetSnotEye.h"
#include "screens/MainMenu.h"
#include "screens/menu/planets/BouncingSprite.h"
#include "screens/menu/planets/Chapter1.h"
#include "screens/menu/planets/Chapter2.h"
#include "screens/menu/planets/Chapter3.h"
#include "screens/menu/planets/Chapter5.h"
#include "screens/menu/planets/Chapter7.h"
#include "screens/menu/planets/MovingRotatingSprite.h"
#include "screens/menu/planets/PlanetSatellite.h"
#include "screens/menu/planets/PlanetSnot.h"
#include "screens/menu/planets/PlanetSnotContainer.h"
#include "screens/menu/planets/PlanetSurround.h"
#include "screens/menu/planets/RotatingSprite.h"
#include "tests/screens/menu/MenuFixture.h"

namespace Velvane::Screens::Testing {
namespace {

using Pelmora2D::Vector2;
using Pelmora2D::Visual::Node;

// Each test opens the real menu and then builds one chapter's planet on its own with Node::Create,
// passing the chapter's zero-based place and the menu.
class ChapterPlanetsTest : public MenuFixture {
protected:
    // The holder's children of a kind, in drawing order.
    template <class T>
    static std::vector<std::shared_ptr<T>> Parts(const ChapterItem& planet) {
        std::vector<std::shared_ptr<T>> parts;
        // Only the holder's direct children are searched; anything nested deeper is not found.
        for (const Pelmora2D::Visual::NodePtr& child : planet.Holder()->Children()) {
            // The cast shares ownership with the holder, so the parts stay alive as long as the
            // returned vector does.
            if (auto part = std::dynamic_pointer_cast<T>(child)) {
                parts.push_back(part);
            }
        }
        return parts;
    }

    static int VisiblePuffs(const Content::Effects::WhiteSmoke& smoke) {
        int count = 0;
        for (const Pelmora2D::Visual::NodePtr& child : smoke.Children()) {
            // Puffs are counted by visibility, since a puff that has not been emitted stays hidden
            // among the smoke's children.
            count += child->Visible() ? 1 : 0;
        }
        return count;
    }
};

TEST_F(ChapterPlanetsTest, ASpringExactlyInFrontPuffsFromItsTipAlongItsAxisAtTheTopOfEveryStretch) {
    MainMenu& menu = OpenMenu();
    auto planet = Node::Create<Chapter2>(1, &menu);
    const Content::Effects::WhiteSmoke& smoke = *planet->Smoke();
    EXPECT_EQ(VisiblePuffs(smoke), 0);
    // The last spring in drawing order is the one whose position and turn are given below.
    std::shared_ptr<BouncingSprite> spring = Parts<BouncingSprite>(*planet).back();
    // Phase 0 places the spring at the top of its stretch, so a zero-time update counts as being
    // at the top.
    spring->Changer().SetPhase(0);

    planet->SetDepth(0.99f);
    // A zero-time update leaves the phase where it is, so the only thing that changes between the
    // two checks is the depth.
    spring->Update(0);
    EXPECT_EQ(VisiblePuffs(smoke), 0) << "a little off the front";

    planet->SetDepth(1);
    spring->Update(0);
    // Both updates fall at the top, so both emit a puff.
    spring->Update(0);
    ASSERT_EQ(VisiblePuffs(smoke), 2) << "one puff at every update at the top";
    // The last spring stands at (-78, -3) turned a quarter: its tip (0, 43) x 0.8 points to -x.
    const Pelmora2D::Visual::Node* shown = nullptr;
    // Keeps the last visible puff, which is the one the second update emitted.
    for (const Pelmora2D::Visual::NodePtr& child : smoke.Children()) {
        shown = child->Visible() ? child.get() : shown;
    }
    const auto& puff = dynamic_cast<const Content::Effects::GravityParticle&>(*shown);
    // With a Y scale of 0.8, the tip lies at -78 - 43 * 0.8 = -112.4.
    EXPECT_NEAR(puff.X(), -78 - 43 * spring->ScaleY(), 1e-3f);
    EXPECT_NEAR(puff.Y(), -3, 1e-3f);
    // Along the spring's axis: a quarter turn past its rotation.
    EXPECT_NEAR(puff.Velocity().X, -15, 1e-4f);
    EXPECT_NEAR(puff.Velocity().Y, 0, 1e-4f);
}

TEST_F(ChapterPlanetsTest, ATentacleCurlsInBelowDepthPointSixAndReachesTowardItsEyesGazeOnlyInFront) {
    MainMenu& menu = OpenMenu();
    auto planet = Node::Create<Chapter1>(0, &menu);
    std::shared_ptr<PlanetSnotContainer> tentacle = Parts<PlanetSnotContainer>(*planet).front();
    PlanetSnot& snot = *tentacle->Snot();

    const Vector2 curledHead{-10, -10};
    const Vector2 curledMiddle{-5, -5};
    planet->SetDepth(0.5f);
    snot.Update(0);
    EXPECT_EQ(snot.Head(), curledHead);
    EXPECT_EQ(snot.Middle(), curledMiddle);
    EXPECT_EQ(tentacle->Eye()->Position(), curledHead);

    planet->SetDepth(1);
    // With no gaze, the head aims at the rest point 80 above the root.
    tentacle->Eye()->SetLookAmount(0);
    snot.Update(0);
    // Not looking anywhere: 80 above the root.
    EXPECT_EQ(snot.HeadTarget(), (Vector2{0, 80}));
    // At most one unit an update toward the gaze's target.
    const Vector2 firstStep = snot.Head() - curledHead;
    EXPECT_NEAR(std::hypot(firstStep.X, firstStep.Y), 1, 1e-4f);
    // The curled head lies sqrt(10^2 + 90^2), about 90.55, from (0, 80), so 200 one-unit steps are
    // more than enough to arrive.
    for (int i = 0; i < 200; ++i) {
        snot.Update(0);
    }
    EXPECT_NEAR(snot.Head().Y, 80, 1e-3f);
    EXPECT_EQ(snot.Middle(), (Vector2{0, 30}));

    // Near the front it curls in ten units an update.
    planet->SetDepth(0.8f);
    snot.Update(0);
    // Measured from the rest point that the head reached above.
    const Vector2 curl = snot.Head() - Vector2{0, 80};
    EXPECT_NEAR(std::hypot(curl.X, curl.Y), 10, 1e-3f);
    EXPECT_EQ(snot.HeadTarget(), curledHead);
    // At depth 0.6 and below it is curled in at once.
    planet->SetDepth(0.6f);
    snot.Update(0);
    EXPECT_EQ(snot.Head(), curledHead);
    EXPECT_EQ(snot.Middle(), curledMiddle);
}

TEST_F(ChapterPlanetsTest, TheLeavesShowFromDepthPointEightAndZoomInFromOutsideTheScreen) {
    struct Case {
        float depth;
        bool visible;
        float opacity;
        float scale;
    };
    const Case cases[] = {
        {0.7f, false, 0, 0}, {0.8f, false, 0, 0}, {0.9f, true, 0.5f, 5.5f}, {1.0f, true, 1, 1}};
    MainMenu& menu = OpenMenu();
    auto planet = Node::Create<Chapter5>(4, &menu);
    ASSERT_NE(planet->LeafFrame(), nullptr);
    // The leaves hang on the menu's front layer rather than on the planet, so disposing the planet
    // has to detach them.
    EXPECT_EQ(planet->LeafFrame()->Parent(), menu.FrontLayer().get());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        planet->SetDepth(c.depth);
        EXPECT_EQ(planet->LeafFrame()->Visible(), c.visible);
        // Opacity and scale are checked only while the leaves are shown.
        if (c.visible) {
            EXPECT_NEAR(planet->LeafLayer()->OpacityFloat(), c.opacity, 1e-5f);
            EXPECT_NEAR(planet->LeafFrame()->ScaleX(), c.scale, 1e-4f);
        }
    }
    planet->Dispose();
    EXPECT_EQ(planet->LeafFrame()->Parent(), nullptr) << "the leaves go with their planet";
}

TEST_F(ChapterPlanetsTest, TheMoonIsDrawnBehindThePlanetWhileItIsSmallAndInFrontOtherwise) {
    MainMenu& menu = OpenMenu();
    auto planet = Node::Create<Chapter2>(1, &menu);
    PlanetSatellite& moon = *Parts<PlanetSatellite>(*planet).front();
    // At phase pi/2 the moon is at the back: half size, half opacity and on layer -1. At -pi/2 it
    // is full size on layer 1.
    moon.Changer().SetPhase(std::numbers::pi_v<float> / 2);
    moon.Update(0);
    EXPECT_FLOAT_EQ(moon.Moon()->ScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(moon.Moon()->OpacityFloat(), 0.5f);
    EXPECT_EQ(moon.Layer(), -1);
    moon.Changer().SetPhase(-std::numbers::pi_v<float> / 2);
    moon.Update(0);
    EXPECT_FLOAT_EQ(moon.Moon()->ScaleX(), 1);
    EXPECT_EQ(moon.Layer(), 1);
}

TEST_F(ChapterPlanetsTest, ASpikedWheelRollsOnlyAlongXByAtMostItsAmplitude) {
    MainMenu& menu = OpenMenu();
    auto planet = Node::Create<Chapter1>(0, &menu);
    const auto wheels = Parts<MovingRotatingSprite>(*planet);
    ASSERT_EQ(wheels.size(), 3u);
    // Amplitudes follow the wheels' drawing order.
    const float amplitudes[] = {4, 3, 2};
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        SCOPED_TRACE(i);
        MovingRotatingSprite& wheel = *wheels[i];
        float farthest = 0;
        // 90 updates of 1/30 s make three seconds. The farthest swing must stay within the
        // amplitude yet pass 90% of it, so the roll actually runs.
        for (int frame = 0; frame < 90; ++frame) {
            wheel.Update(1.0f / 30.0f);
            EXPECT_EQ(wheel.Y(), wheel.RestPosition().Y);
            farthest = std::max(farthest, std::abs(wheel.X() - wheel.RestPosition().X));
        }
        EXPECT_LE(farthest, amplitudes[i] + 1e-4f);
        EXPECT_GT(farthest, amplitudes[i] * 0.9f);
    }
}

TEST_F(ChapterPlanetsTest, ThePlanetEyeBlinksAndLooksOnlyExactlyInFront) {
    MainMenu& menu = OpenMenu();
    auto planet = Node::Create<Chapter1>(0, &menu);
    // The eye updates even before any depth is set; only its random animations depend on being
    // exactly in front.
    EXPECT_TRUE(planet->Eye()->Updating());
    planet->SetDepth(0.999f);
    EXPECT_FALSE(planet->Eye()->RandomAnimationsEnabled());
    planet->SetDepth(1);
    EXPECT_TRUE(planet->Eye()->RandomAnimationsEnabled());
}

TEST_F(ChapterPlanetsTest, DecorationsStandStillAwayFromTheFrontAndRunAtFullSpeedInFront) {
    MainMenu& menu = OpenMenu();
    auto planet = Node::Create<Chapter3>(2, &menu);
    RotatingSprite& gear = *Parts<RotatingSprite>(*planet).front();
    const float start = gear.Rotation();
    planet->SetDepth(0.75f);
    // At depth 0.75 or below, a whole second turns the gear by nothing.
    planet->Update(1);
    EXPECT_EQ(gear.Rotation(), start);
    planet->SetDepth(1);
    planet->Update(1);
    // In front, one second turns it 5 degrees.
    EXPECT_NEAR(gear.Rotation() - start, 5 * std::numbers::pi_v<float> / 180, 1e-5f);
    planet->SetDepth(0.875f);
    planet->Update(1);
    // At 0.875, halfway from 0.75 to the front, it runs at half speed: 2.5 more degrees, 7.5 in
    // all.
    EXPECT_NEAR(gear.Rotation() - start, 7.5f * std::numbers::pi_v<float> / 180, 1e-5f);
}

TEST_F(ChapterPlanetsTest, TheSwarmsFliesMoveOnOncePerUpdate) {
    MainMenu& menu = OpenMenu();
    auto planet = Node::Create<Chapter7>(6, &menu);
    // The first of the two updated parts is the swarm around the planet.
    ASSERT_EQ(planet->Updating().size(), 2u);
    auto& surround = dynamic_cast<PlanetSurround&>(*planet->Updating().front());
    ASSERT_EQ(surround.Flies().size(), 128u);
    const Content::Effects::ButterFly& fly = *surround.Flies().front();
    const float phase = fly.FlutterPhase();
    surround.Update(1.0f / 30.0f);
    // The flutter phase moves by FlutterSpeed once per update, whatever the elapsed time.
    EXPECT_FLOAT_EQ(fly.FlutterPhase(), phase + fly.FlutterSpeed());
    for (const auto& any : surround.Flies()) {
        const float radius = std::hypot(any->StartPosition().X, any->StartPosition().Y);
        // Each fly starts in a ring between radius 110 and 120, with 0.1 of slack.
        EXPECT_GE(radius, 109.9f);
        EXPECT_LE(radius, 120.1f);
    }
}

}  // namespace
}  // namespace Velvane::Screens::Testing
