// What a level's numbers may ask of the world: a budget of parts for the items built part by part,
// and a world that stops with a clear error, naming the item, once a body is no longer finite.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "content/level/Hashtable.h"
#include "engine/util/Exceptions.h"
#include "gameplay/level/LevelBuilderBase.h"
#include "gameplay/physics/PhysicsWorld.h"
#include "tests/gameplay/GameplayFixture.h"

namespace Velvane::Gameplay {
namespace {

using Testing::GameplayFixture;

std::shared_ptr<Hashtable> Config(std::initializer_list<Hashtable::Entry> entries) {
    return std::make_shared<Hashtable>(entries);
}

class LevelNumbersTest : public GameplayFixture {
protected:
    // A rope item from start to end (metres) of the type, whose parts are at most the type's
    // length long: "snot" 1.6 m, "strongSnot" 0.6666667 m.
    static std::shared_ptr<Hashtable> Rope(const char* type, const char* id, Vector2 start, Vector2 end) {
        auto item = Item(Config({{"type", type}, {"id", id}, {"clipType", "SnotBodyClip"}}), start);
        item->Set("start", start);
        item->Set("end", end);
        return item;
    }

    // A ground item whose outline is the points (metres).
    static std::shared_ptr<Hashtable> Ground(const char* id, std::vector<Vector2> points) {
        auto outline = std::make_shared<List>();
        for (Vector2 point : points) {
            outline->Add(point);
        }
        auto item =
            Item(Config({{"type", "plasticine"}, {"id", id}, {"clipType", "PlasticineBodyClip"}}), {0, 0});
        item->Set("points", outline);
        return item;
    }

    std::string LoadFailure(const std::vector<std::shared_ptr<Hashtable>>& items) {
        try {
            Load(items);
        } catch (const std::exception& failure) {
            return Pelmora2D::FailureText(failure);
        }
        return {};
    }
};

// Ropes and ground share one budget of 1500 parts a level, spent before anything of the item is
// made: a rope of length L takes ceil(L / part length) parts, a ground piece of outline at least 3
// chords of at most 0.6 m.
TEST_F(LevelNumbersTest, RopesAndGroundAreBuiltFromOneBudgetOf1500Parts) {
    // 1500 strong-rope parts of 0.6666667 m reach 1000 m; half a metre more takes one part more.
    const std::string over =
        " parts, more than the 1500 left of the level's 1500 for ropes and ground: it is too "
        "long, or its points too many.";
    EXPECT_EQ(LoadFailure({Rope("strongSnot", "long", {0, 0}, {1000.5f, 0})}),
              "InvalidDataException: The strongSnot item 'long' at (0, 0) would be built of 1501" + over);
    EXPECT_EQ(LoadFailure({Rope("strongSnot", "long", {0, 0}, {999.5f, 0})}), "");
    // A zigzag ground of 60 points 30 m apart across: each smoothed piece runs from the middle of
    // one edge out to 7.5 m of its point and back, over 15 m in more than 25 chords of 0.6 m: over
    // 1500 parts.
    std::vector<Vector2> zigzag;
    for (int i = 0; i < 60; ++i) {
        zigzag.push_back({static_cast<float>(i % 2) * 30.0f, static_cast<float>(i) * 0.1f});
    }
    const std::string refusal = LoadFailure({Ground("g", zigzag)});
    EXPECT_EQ(refusal.rfind("InvalidDataException: The plasticine item 'g' would be built of 1", 0), 0u)
        << refusal;
    EXPECT_NE(refusal.find(over), std::string::npos) << refusal;

    // What fits is taken from the budget: a 16 m rope of 1.6 m parts takes 10; a 3 x 3 m square of
    // ground is 4 corner pieces 2.43 m long (from the middle of a side round the corner to the next
    // middle), of 5 chords each.
    Load({Rope("snot", "short", {1, 10}, {17, 10}), Ground("small", {{0, 0}, {0, 3}, {3, 3}, {3, 0}})});
    EXPECT_EQ(Builder().PartsLeft(), 1500 - 10 - 20);
    // A second rope that would overdraw what is left is refused by name; the first was built.
    EXPECT_EQ(
        LoadFailure(
            {Rope("strongSnot", "first", {0, 0}, {600, 0}), Rope("strongSnot", "second", {0, 5}, {500, 5})}),
        "InvalidDataException: The strongSnot item 'second' at (0, 5) would be built of 750 parts, more than "
        "the 600 left of the level's 1500 for ropes and ground: it is too long, or its points too many.");
}

// A body has at most 64 shapes (the sample levels' largest has 8): a "body" item of more is refused
// at its 65th shape, naming the item, so one of 20,000 shapes costs no more than one of 64.
TEST_F(LevelNumbersTest, ABodyHasABudgetOf64Shapes) {
    const auto body = [](int shapes) {
        auto item = Item(Config({{"type", "body"}, {"id", "many"}, {"dynamic", ""}}), {5, 5});
        auto list = std::make_shared<List>();
        for (int i = 0; i < shapes; ++i) {
            auto circle = std::make_shared<Hashtable>(
                std::initializer_list<Hashtable::Entry>{{"config", Config({{"type", "circle"}})}});
            circle->Set("position", Vector2(static_cast<float>(i % 10) * 0.1f, static_cast<float>(i / 10) * 0.1f));
            circle->Set("radius", "0.05");
            list->Add(circle);
        }
        item->Set("shapes", list);
        return item;
    };
    const std::string refusal =
        "InvalidDataException: The body item 'many' at (5, 5) hands the physics a body of more than 64 shapes, "
        "more than one body may have.";
    EXPECT_EQ(LoadFailure({body(64)}), "");
    EXPECT_EQ(Builder().BodyById("many").Fixtures().size(), 64u);
    EXPECT_EQ(LoadFailure({body(65)}), refusal);
    EXPECT_EQ(LoadFailure({body(20000)}), refusal);
}

// A value that is not finite never enters the world: game code that hands one over is refused at
// once, naming the item of the body. After each step every body must still be finite: a body that
// is not stops the level with an InvalidDataException naming the item of the moving body, even when
// the ground, listed first, broke with it. No outcome, score or stars come of that world.
TEST_F(LevelNumbersTest, AWorldThatStopsBeingFiniteStopsTheLevelNamingTheItem) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float infinity = std::numeric_limits<float>::infinity();
    // Frictions of 1e38 each, which the rules let through one by one: Box2D mixes them as the square
    // root of their product, which overflows.
    auto ball =
        Item(Config({{"type", "circle"}, {"id", "ball"}, {"dynamic", ""}, {"friction", "1e38"}}), {5, 3});
    ball->Set("radius", "0.5");
    auto floor = Item(Config({{"type", "polygon"}, {"id", "floor"}, {"friction", "1e38"}}), {0, 0});
    floor->Set("vertices",
               std::make_shared<List>(List{Vector2(0, 0), Vector2(30, 0), Vector2(30, 1), Vector2(0, 1)}));
    auto plain = Item(Config({{"type", "circle"}, {"id", "plain"}, {"dynamic", ""}}), {10, 10});
    plain->Set("radius", "0.5");
    const std::string broke = ": after a step its position, angle or velocity is no longer a finite number.";

    struct Case {
        const char* what;
        std::vector<std::shared_ptr<Hashtable>> items;
        // Breaks a body after the level is loaded (the world's own numbers otherwise).
        std::function<void()> poke;
        std::string failure;
    };
    const Case cases[] = {
        // Finite numbers that overflow inside the solver.
        {"a ball landing on a floor, their frictions 1e38 each",
         {ball, floor},
         nullptr,
         "InvalidDataException: The physics world broke down at the circle item 'ball' at (5, 3)" + broke},
        // The ground, listed first, breaks with the ball in the step where its speed, finite but
        // near the float's end, meets the ground.
        {"a ball thrown at its largest speed onto a ground listed first",
         {Ground("ground", {{0, 0}, {0, 1}, {30, 1}, {30, 0}}), plain},
         [this] {
             harness.Step(120);  // it has landed
             const BodyHandle body = Builder().BodyById("plain");
             body.SetLinearVelocity({3e38f, -3e38f});
             body.SetAngularVelocity(-3e38f);
         },
         "InvalidDataException: The physics world broke down at the circle item 'plain' at (10, 10)" + broke},
        {"a velocity game code made infinite",
         {plain},
         [this] {
             Builder().BodyById("plain").SetLinearVelocity({infinity, 0});
         },
         "InvalidDataException: The circle item 'plain' at (10, 10) hands the physics a velocity of (Infinity, "
         "0), which is not a finite vector."},
        {"a rope part, named by its rope",
         {Rope("snot", "rope", {1, 10}, {9, 10})},
         [this] {
             // A part of the rope, halfway along it.
             for (const BodyHandle& body : Builder().World().Bodies()) {
                 if (body.Position().Y == 10 && body.Position().X > 4) {
                     body.SetAngularVelocity(nan);
                     return;
                 }
             }
         },
         "InvalidDataException: The snot item 'rope' at (1, 10) hands the physics an angular velocity of NaN, "
         "which is not a finite number."},
        {"a body made during play",
         {plain},
         [this] {
             CircleBody({3, 3}, 0.5f, b2_dynamicBody).SetLinearVelocity({nan, 0});
         },
         "InvalidDataException: A body made during play hands the physics a velocity of (NaN, 0), which is not "
         "a finite vector."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VelvaneGame& game = Load(c.items);
        std::string failure;
        try {
            if (c.poke) {
                c.poke();
            }
        } catch (const std::exception& error) {
            failure = Pelmora2D::FailureText(error);
        }
        for (int frame = 0; frame < 300 && failure.empty(); ++frame) {
            try {
                harness.Step();
            } catch (const std::exception& error) {
                failure = Pelmora2D::FailureText(error);
            }
        }
        EXPECT_EQ(failure, c.failure);
        EXPECT_EQ(harness.Outcome(), "playing");
        EXPECT_FALSE(game.FinishScore().has_value());
    }
}

// A hinge's motor at the level rules' bounds, 1000 rad/s and 1e9 N m, keeps the world finite: on the
// lightest plank, whether it spins as fast as Box2D lets a body turn in a step or presses the plank
// into a block step after step.
TEST_F(LevelNumbersTest, AMotorAtItsBoundsKeepsTheWorldFinite) {
    struct Case {
        const char* what;
        const char* speed;  // rad/s
    };
    const Case cases[] = {
        {"spinning at the bound", "1000"},
        {"spinning the other way", "-1000"},
        {"pressing the plank up into the block", "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A plank 2 m x 2 cm, pinned near its left end; a block lies on its right end. The plank's
        // body stands at the origin: the hinge's point is an anchor in both bodies.
        auto plank = Item(
            Config({{"type", "polygon"}, {"id", "plank"}, {"dynamic", ""}, {"density", "1e-10"}}), {0, 0});
        plank->Set("vertices", std::make_shared<List>(List{Vector2(10, 9.99f), Vector2(12, 9.99f),
                                                           Vector2(12, 10.01f), Vector2(10, 10.01f)}));
        auto block = Item(Config({{"type", "polygon"}, {"id", "block"}}), {11.5f, 10.01f});
        block->Set("vertices",
                   std::make_shared<List>(List{Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)}));
        auto hinge = Item(Config({{"type", "editorRevoluteJoint"},
                                  {"id", "hinge"},
                                  {"motorSpeed", c.speed},
                                  {"maxMotorTorque", "1e9"}}),
                          {10.1f, 10});
        Load({plank, block, hinge});
        for (int frame = 0; frame < 300; ++frame) {
            ASSERT_NO_THROW(harness.Step()) << "frame " << frame;
        }
        const BodyHandle body = Builder().BodyById("plank");
        EXPECT_TRUE(std::isfinite(body.Angle()));
        EXPECT_TRUE(std::isfinite(body.AngularVelocity()));
    }
}

}  // namespace
}  // namespace Velvane::Gameplay
