/*
 * Builds each background controller through BackgroundFactory from a name, a sprite view, a shared
 * config table and a fake play screen, then drives it and checks the view's position, rotation,
 * opacity and colour and the play screen's fly opacity and light power. Each test first sets up
 * the play screen, because its newLevel flag decides what a controller does when it is built. Run
 * advances the view's node before the controller on every step, both with the same frame time. The
 * cases cover a fresh entry against a restart, the factory's refusals and the config errors each
 * controller raises.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "content/effects/backgrounds/BackgroundFactory.h"
#include "content/effects/backgrounds/FadeBackground.h"
#include "content/effects/backgrounds/LightPowerBackground.h"
#include "content/effects/backgrounds/RadiusRotatableBackground.h"
#include "content/effects/backgrounds/SunBackground.h"
#include "content/level/Hashtable.h"
#include "engine/visual/Sprite.h"
#include "tests/content/effects/EffectsFixture.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Content::Effects {
namespace {

using Pelmora2D::Vector2;
using Pelmora2D::Visual::Node;
using Pelmora2D::Visual::NodePtr;
using Pelmora2D::Visual::Sprite;
using Testing::FakePlayScreen;
using Testing::GameContentEffectsFixture;

// Pi in single precision, used to turn the expected degrees into radians.
constexpr float Pi = 3.1415927f;

class BackgroundsTest : public GameContentEffectsFixture {
protected:
    // A real sprite rather than a bare node, since the fading veil refuses any view that is no
    // sprite.
    NodePtr ViewAt(Vector2 position) {
        NodePtr view = Node::Create<Sprite>(std::string("menuBackgrounds/McBackground4Content"));
        view->SetPosition(position);
        return view;
    }

    // The factory takes the config as a shared pointer to a const table.
    static std::shared_ptr<const Hashtable> Config(std::initializer_list<Hashtable::Entry> entries) {
        return std::make_shared<const Hashtable>(entries);
    }

    // Every controller gets the fixture's play screen, so its fields must be set before this call.
    std::shared_ptr<BackgroundBase> Make(std::string_view type, const NodePtr& view,
                                         std::initializer_list<Hashtable::Entry> config) {
        return BackgroundFactory::Create(type, view, Config(config), &game);
    }

    // The drift of a moving background is a tween on the view (see the sun's tweener count), so it
    // only advances through the view's own update.
    static void Run(BackgroundBase& background, Node& view, int updates, float dt) {
        for (int i = 0; i < updates; ++i) {
            view.UpdateNode(dt);
            background.Update(dt);
        }
    }

    // Left as built, it reads as a fresh entry with flies at 255 and no light changes; the sun and
    // plain tests rely on this.
    FakePlayScreen game;
};

// Types are compared exactly with typeid, so a subclass cannot pass for its base; speed 1 is given
// to every type because the rotating ones need it.
TEST_F(BackgroundsTest, TheFactoryMakesTheControllerTheConfigNames) {
    struct Case {
        const char* type;
        bool (*is)(const BackgroundBase&);
    };
    const Case cases[] = {
        {"BackgroundBase", [](const BackgroundBase& b) { return typeid(b) == typeid(BackgroundBase); }},
        {"MoveBackground", [](const BackgroundBase& b) { return typeid(b) == typeid(MoveBackground); }},
        {"RotatableBackground",
         [](const BackgroundBase& b) { return typeid(b) == typeid(RotatableBackground); }},
        {"RadiusRotatableBackground",
         [](const BackgroundBase& b) { return typeid(b) == typeid(RadiusRotatableBackground); }},
        {"SunBackground", [](const BackgroundBase& b) { return typeid(b) == typeid(SunBackground); }},
        {"FadeBackground", [](const BackgroundBase& b) { return typeid(b) == typeid(FadeBackground); }},
        {"LightPowerBackground",
         [](const BackgroundBase& b) { return typeid(b) == typeid(LightPowerBackground); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto background = Make(c.type, ViewAt({0, 0}), {{"type", c.type}, {"speed", "1"}});
        EXPECT_TRUE(c.is(*background));
    }
    // Names are matched case-sensitively: the lowercase name is refused, as is the empty one, and
    // the message quotes the name as given.
    EXPECT_TRUE(Velvane::Testing::ThrowsWithMessage<Pelmora2D::InvalidDataException>(
        [&] {
            Make("movebackground", ViewAt({0, 0}), {});
        },
        "No background type 'movebackground'."));
    EXPECT_TRUE(Velvane::Testing::ThrowsWithMessage<Pelmora2D::InvalidDataException>(
        [&] {
            Make("", ViewAt({0, 0}), {});
        },
        "No background type ''."));
}

// "moveOffset": over 60 s on a fresh entry, at once after a restart; without it the view stays.
TEST_F(BackgroundsTest, AMovingBackgroundDriftsByItsOffset) {
    struct Case {
        const char* what;
        bool fresh;
        const char* offset;  // none: no "moveOffset"
        Vector2 atStart;
        Vector2 after30s;
        Vector2 after60s;
    };
    // Example: offset 30,-12 from (100, 50) reaches half of it, (115, 44), after 900 updates of
    // 1/30 s = 30 s, and all of it, (130, 38), after 60 s.
    const Case cases[] = {
        {"fresh", true, "30,-12", {100, 50}, {115, 44}, {130, 38}},
        {"restarted", false, "30,-12", {130, 38}, {130, 38}, {130, 38}},
        {"fresh, no offset", true, nullptr, {100, 50}, {100, 50}, {100, 50}},
        {"restarted, no offset", false, nullptr, {100, 50}, {100, 50}, {100, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game.newLevel = c.fresh;
        NodePtr view = ViewAt({100, 50});
        auto background = c.offset ? Make("MoveBackground", view, {{"moveOffset", c.offset}})
                                   : Make("MoveBackground", view, {{"type", "MoveBackground"}});
        EXPECT_EQ(view->Position(), c.atStart);
        Run(*background, *view, 900, 1.0f / 30);
        EXPECT_NEAR(view->X(), c.after30s.X, 1e-3f);
        EXPECT_NEAR(view->Y(), c.after30s.Y, 1e-3f);
        // One update past 60 s, so the drift is surely over and the position can be compared
        // exactly.
        Run(*background, *view, 901, 1.0f / 30);
        EXPECT_EQ(view->Position(), c.after60s);
    }
}

// Clockwise by half the config's "speed" in degrees per 1/30 s; the circling one at 0.2 whatever its
// speed, round a point 40 units to the right of its start, at twice its turn.
TEST_F(BackgroundsTest, TurningAndCirclingBackgrounds) {
    NodePtr turning = ViewAt({0, 0});
    // Speed 4 halves to 2 degrees per update; 30 updates give 60 degrees, negative because the
    // turn is clockwise.
    auto rotatable = Make("RotatableBackground", turning, {{"speed", "4"}});
    EXPECT_EQ(static_cast<RotatableBackground&>(*rotatable).RotationSpeed(), 2);
    Run(*rotatable, *turning, 30, 1.0f / 30);
    EXPECT_NEAR(turning->Rotation(), -60 * Pi / 180, 1e-5f);

    NodePtr circling = ViewAt({200, 100});
    auto radius = std::static_pointer_cast<RadiusRotatableBackground>(
        Make("RadiusRotatableBackground", circling, {{"speed", "9"}}));
    // The config's speed of 9 makes no difference to the circling rate.
    EXPECT_EQ(radius->RotationSpeed(), 0.2f);
    EXPECT_EQ(radius->CircleCenter(), (Vector2{240, 100}));
    EXPECT_EQ(radius->Radius(), 40);
    Run(*radius, *circling, 450, 1.0f / 30);  // 90 degrees turned
    EXPECT_NEAR(circling->Rotation(), -Pi / 2, 1e-4f);
    EXPECT_NEAR(circling->X(), 240 - 40, 1e-2f);
    EXPECT_NEAR(circling->Y(), 100, 1e-2f);

    // A missing speed is a missing key for both rotating kinds; text that is no number is a format
    // error.
    EXPECT_THROW(Make("RotatableBackground", ViewAt({0, 0}), {}), Pelmora2D::KeyNotFoundException);
    EXPECT_THROW(Make("RadiusRotatableBackground", ViewAt({0, 0}), {}), Pelmora2D::KeyNotFoundException);
    EXPECT_THROW(Make("RadiusRotatableBackground", ViewAt({0, 0}), {{"speed", "fast"}}),
                 Pelmora2D::FormatException);
}

// Entered afresh the flies fade from 255 by 0.4 per update and stay hidden once gone (about 640
// updates); after a restart they are hidden from the start.
TEST_F(BackgroundsTest, TheSunChasesTheFliesAway) {
    NodePtr view = ViewAt({0, 0});
    auto sun = Make("SunBackground", view, {{"moveOffset", "0,40"}});
    // Building the sun leaves the flies at 255, and so does the first update; the fade starts with
    // the second.
    EXPECT_EQ(game.flyOpacity, 255);
    sun->Update(FrameTime);
    EXPECT_EQ(game.flyOpacity, 255);
    sun->Update(FrameTime);
    EXPECT_EQ(game.flyOpacity, 254.6f);
    // Counted from the two updates already made; the cap of 1000 stops a fade that never ends from
    // hanging the test. Example: updates 2 to 639 make 638 steps of 0.4, and 638 x 0.4 = 255.2 is
    // the first total to reach 255.
    int updates = 2;
    while (game.flyOpacity > 0 && updates < 1000) {
        sun->Update(FrameTime);
        ++updates;
    }
    EXPECT_EQ(updates, 639);
    // Once gone, the opacity stays at 0 instead of going below it.
    sun->Update(FrameTime);
    EXPECT_EQ(game.flyOpacity, 0);
    EXPECT_EQ(view->Tweener().Count(), 1u);  // the fresh drift

    FakePlayScreen restarted;
    restarted.newLevel = false;
    NodePtr again = ViewAt({0, 0});
    auto sunAgain =
        BackgroundFactory::Create("SunBackground", again, Config({{"moveOffset", "0,40"}}), &restarted);
    // After a restart the flies are hidden at once, and the view already stands at its offset,
    // with no tween started.
    EXPECT_EQ(restarted.flyOpacity, 0);
    EXPECT_EQ(again->Position(), (Vector2{0, 40}));
    EXPECT_EQ(again->Tweener().Count(), 0u);
    sunAgain->Update(FrameTime);
    EXPECT_EQ(restarted.flyOpacity, 0);
}

// The veil fades from 1 to 0 over 30 s and the light power follows it up, one update behind; after a
// restart the veil is gone and the light full at once. A view that is no sprite is refused.
TEST_F(BackgroundsTest, TheFadingVeilLightsTheLevel) {
    game.lightPower = 0;
    NodePtr view = ViewAt({0, 0});
    auto fade = Make("FadeBackground", view, {});
    // The light is taken from the veil before it fades: one update behind.
    fade->Update(1.0f / 60);
    EXPECT_EQ(game.lightPower, 0);
    // 30 s at 60 updates a second is 1800 steps, so each update takes 1/1800 off.
    EXPECT_FLOAT_EQ(view->OpacityFloat(), 1 - 1.0f / 1800);
    fade->Update(1.0f / 60);
    EXPECT_NEAR(game.lightPower, 1.0f / 1800, 1e-6f);
    // 900 updates of 1/60 s in all, which is half the fade.
    Run(*fade, *view, 898, 1.0f / 60);  // 15 s
    EXPECT_NEAR(view->OpacityFloat(), 0.5f, 1e-4f);
    EXPECT_NEAR(game.lightPower, 0.5f, 1e-3f);
    // 1801 updates in all, one past the 1800 the fade takes, so the veil is hidden.
    Run(*fade, *view, 901, 1.0f / 60);
    EXPECT_FALSE(view->Visible());
    // Two more updates, so the light power, which trails by one update, reaches exactly 1.
    Run(*fade, *view, 2, 1.0f / 60);
    EXPECT_EQ(game.lightPower, 1);

    FakePlayScreen restarted;
    restarted.newLevel = false;
    restarted.lightPower = 0;
    NodePtr again = ViewAt({0, 0});
    auto fadeAgain = BackgroundFactory::Create("FadeBackground", again, Config({}), &restarted);
    EXPECT_FALSE(again->Visible());
    EXPECT_EQ(again->OpacityFloat(), 0);
    fadeAgain->Update(FrameTime);
    EXPECT_EQ(restarted.lightPower, 1);

    // A bare node is no sprite, so building the veil on it fails with a cast error.
    EXPECT_THROW(Make("FadeBackground", Node::Create<Node>(), {}), Pelmora2D::InvalidCastException);
}

// White x (light power + 0.3) / 1.3, alpha included, each channel truncated.
TEST_F(BackgroundsTest, TheLitBackgroundFollowsTheLightPower) {
    struct Case {
        float power;
        int channel;
    };
    // Example: 255 x 0.3 / 1.3 = 58.8 gives 58; 255 x 0.55 / 1.3 = 107.9 gives 107; 255 x 0.8 /
    // 1.3 = 156.9 gives 156.
    const Case cases[] = {{0, 58}, {0.25f, 107}, {0.5f, 156}, {1, 255}};
    NodePtr view = ViewAt({0, 0});
    auto lit = Make("LightPowerBackground", view, {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.power);
        game.lightPower = c.power;
        lit->Update(FrameTime);
        EXPECT_EQ(view->Color(), Pelmora2D::Graphics::Color(c.channel, c.channel, c.channel, c.channel));
    }
}

// After 100 updates the plain controller has changed neither the view nor the play screen.
TEST_F(BackgroundsTest, APlainBackgroundDoesNothing) {
    NodePtr view = ViewAt({10, 20});
    auto plain = Make("BackgroundBase", view, {});
    Run(*plain, *view, 100, FrameTime);
    EXPECT_EQ(view->Position(), (Vector2{10, 20}));
    EXPECT_EQ(view->Rotation(), 0);
    EXPECT_EQ(view->Color(), Pelmora2D::Graphics::Color::White());
    EXPECT_EQ(game.flyOpacity, 255);
    EXPECT_EQ(game.lightChanges, 0);
}

}  // namespace
}  // namespace Velvane::Content::Effects
