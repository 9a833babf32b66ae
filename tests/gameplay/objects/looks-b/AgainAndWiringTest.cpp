#include <box2d/b2_body.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "gameplay/hero/HeroBodyClip.h"
#include "gameplay/hero/HeroEye.h"
#include "gameplay/hints/FadeHint.h"
#include "gameplay/objects/DragableBodyClip.h"
#include "gameplay/objects/EnergyBodyClip.h"
#include "gameplay/objects/EnergyPart.h"
#include "gameplay/objects/RotatorBodyClip.h"
#include "tests/gameplay/hero/HeroFixture.h"
#include "tests/gameplay/objects/DragBlockTesting.h"

namespace Velvane::Gameplay {
namespace {

using Testing::DragBlockItem;
using Testing::HeroFixture;

constexpr int Fps = 60;

class AgainAndWiringTest : public HeroFixture {
public:
    // The rounds of play below are lambdas of the table, which reach the fixture through a reference.
    using GameplayFixture::harness;
    using HeroFixture::FramesUntilPlaying;
    using HeroFixture::Game;
    using HeroFixture::LoadHero;
    using HeroFixture::OnFloor;
    using HeroFixture::Round;

    // What the player can see of a round of play with an object, in numbers.
    using Record = std::vector<float>;

    struct Object {
        const char* name;
        std::function<void(AgainAndWiringTest&)> load;
        // Plays one round from the state the level is in and tells what came of it.
        std::function<Record(AgainAndWiringTest&)> play;
        // Frames from a restart to the next round: the blocks and the wheel glide home first; the
        // pickup's round starts as a fresh level's does, before the hero is back.
        int settle = 3 * Fps;
    };

    BodyClip& Subject() { return *Builder().ClipById("object"); }

    // Finger 1 down at from, moved by offset and held there over the frames.
    void Press(Vector2 from, Vector2 offset, int frames) {
        harness.TouchDown(1, from);
        harness.Step();
        harness.TouchMove(1, from + offset);
        harness.Step(frames);
    }

    // Finger 1 down at from, moved by offset over the frames, up.
    void Drag(Vector2 from, Vector2 offset, int frames) {
        Press(from, offset, frames);
        harness.TouchUp(1);
        harness.Step();
    }

    // A light pickup: a sensor of 0.5 m that the hero falling through collects.
    static std::shared_ptr<Hashtable> Pickup(const std::string& id, Vector2 at) {
        auto pickup = Round("EnergyBodyClip", id, at, 0.5f, false, true);
        pickup->Get("config").AsHashtable()->Set("viewType", "McEnergyView");
        pickup->Get("config").AsHashtable()->Set("scale", Vector2(1, 1));
        return pickup;
    }

    // A hint of the class with the id "hint", on the lights hint's card with a centred text.
    static std::shared_ptr<Hashtable> Hint(const std::string& clipType, Vector2 at) {
        auto hint = Item(Config({{"type", "hint"},
                                 {"clipType", clipType},
                                 {"viewType", "McLightsHintView"},
                                 {"scale", Vector2(1, 1)},
                                 {"id", "hint"}}),
                         at);
        hint->Get("config").AsHashtable()->Set(
            "textData", std::make_shared<Hashtable>(Hashtable{{"text", "HINT_LIGHTS"},
                                                              {"textSize", Vector2(100, 40)},
                                                              {"textPosition", Vector2(0, 0)},
                                                              {"fontSize", "20"},
                                                              {"textAlign", "center"}}));
        return hint;
    }

    static Record BlockRound(AgainAndWiringTest& t, Vector2 start, Vector2 touch) {
        auto& block = dynamic_cast<DragableBodyClip&>(t.Subject());
        Record record;
        // A few frames in: how far the block got, at what pace and with what glow.
        t.Press(touch, {1.5f, 0.8f}, 4);
        record.push_back(block.Body().Position().X - start.X);
        record.push_back(block.Body().Position().Y - start.Y);
        record.push_back(block.Alpha());
        record.push_back(block.Dragging() ? 1 : 0);
        t.harness.Step(40);
        t.harness.TouchUp(1);
        t.harness.Step(40);
        record.push_back(block.Body().Position().X - start.X);
        record.push_back(block.Body().Position().Y - start.Y);
        record.push_back(block.Alpha());
        record.push_back(block.Dragging() ? 1 : 0);
        record.push_back(block.SlowMode() ? 1 : 0);
        return record;
    }
};

// Each object that keeps a state is played, soft-restarted and played again: the second round comes
// out as the first did from a fresh start.
TEST_F(AgainAndWiringTest, ARestartedObjectPlaysAsAFreshOne) {
    const Vector2 at(16, 8);
    const std::vector<Object> objects = {
        {"track block",
         [at](AgainAndWiringTest& t) {
             t.LoadHero(t.OnFloor(3), {DragBlockItem("DragableBodyClip", "object", at, 0.5f)});
         },
         [at](AgainAndWiringTest& t) { return BlockRound(t, at, at); }},
        {"round block",
         [at](AgainAndWiringTest& t) {
             t.LoadHero(t.OnFloor(3), {DragBlockItem("RoundDragBodyClip", "object", at, 0.5f)});
         },
         [at](AgainAndWiringTest& t) { return BlockRound(t, at, at + Vector2(1.4f, 1.4f)); }},
        {"rotator wheel",
         [at](AgainAndWiringTest& t) {
             auto item = t.Round("RotatorBodyClip", "object", at, 2, false);
             item->Get("config").AsHashtable()->Set("scale", Vector2(1, 1));
             t.LoadHero(t.OnFloor(3), {item});
         },
         [at](AgainAndWiringTest& t) {
             auto& wheel = dynamic_cast<RotatorBodyClip&>(t.Subject());
             Record record;
             // A quarter turn counter-clockwise on the ring, a tenth of a radian a frame.
             t.harness.TouchDown(1, at + Vector2(2.5f, 0));
             t.harness.Step();
             for (int i = 1; i <= 10; ++i) {
                 const float a = 0.157f * static_cast<float>(i);
                 t.harness.TouchMove(1, at + Vector2(std::cos(a), std::sin(a)) * 2.5f);
                 t.harness.Step();
             }
             record.push_back(wheel.Body().Angle());
             record.push_back(wheel.Touched() ? 1 : 0);
             t.harness.TouchUp(1);
             t.harness.Step(60);
             record.push_back(wheel.Body().Angle());
             record.push_back(wheel.TargetAngle());
             record.push_back(wheel.Touched() ? 1 : 0);
             return record;
         }},
        {"light pickup",
         [at](AgainAndWiringTest& t) {
             t.LoadHero({at.X, 6}, {Pickup("object", {at.X, 3})});
         },
         [](AgainAndWiringTest& t) {
             auto& pickup = dynamic_cast<EnergyBodyClip&>(t.Subject());
             Record record;
             const int stars = t.Game().Stars();
             record.push_back(pickup.Collected() ? 1 : 0);
             // The hero (re)appears and falls through the pickup onto the floor.
             t.harness.Step(FramesUntilPlaying + 30);
             record.push_back(pickup.Collected() ? 1 : 0);
             record.push_back(static_cast<float>(t.Game().Stars() - stars));
             record.push_back(static_cast<float>(pickup.Parts().size()));
             t.harness.Step(3 * Fps);
             int absorbed = 0;
             for (const auto& part : pickup.Parts()) {
                 absorbed += part->ShouldBeRemoved() ? 1 : 0;
             }
             record.push_back(static_cast<float>(absorbed));
             return record;
         },
         5},
    };
    for (const Object& object : objects) {
        SCOPED_TRACE(object.name);
        object.load(*this);
        harness.Step(5);
        const Record fresh = object.play(*this);
        for (int round = 1; round <= 2; ++round) {
            SCOPED_TRACE(round);
            Game().SoftRestart();
            harness.Step(object.settle);
            const Record again = object.play(*this);
            ASSERT_EQ(again.size(), fresh.size());
            for (std::size_t i = 0; i < fresh.size(); ++i) {
                // A block glides home to within 0.033 m, where it stops.
                EXPECT_NEAR(again[i], fresh[i], 0.05f) << "value " << i;
            }
        }
    }
}

// The hero falling through a real pickup reaches every class that answers it at once: the lights
// hint beside it goes away, the play screen counts the star, and the lights that reach the hero make
// its eye glow.
TEST_F(AgainAndWiringTest, TheHerosTouchOfAPickupReachesTheHintTheStarsAndTheHerosEye) {
    auto pickup = Pickup("pickup", {16, 3});
    auto hint = Hint("LightsHint", {16, 7});
    HeroBodyClip& hero = LoadHero({16, 12}, {pickup, hint});
    auto& lights = dynamic_cast<FadeHint&>(*Builder().ClipById("hint"));
    auto& energy = dynamic_cast<EnergyBodyClip&>(*Builder().ClipById("pickup"));
    ASSERT_TRUE(StepUntil([&] { return energy.Collected(); }, 4 * Fps));
    EXPECT_TRUE(lights.Hidden());
    EXPECT_EQ(Game().Stars(), 1);
    bool glowed = false;
    for (int frame = 0; frame < 4 * Fps && !glowed; ++frame) {
        harness.Step();
        glowed = hero.Eye()->GlowTime() > 0;
    }
    EXPECT_TRUE(glowed) << "an arriving light lights the hero's eye";
}

// Dragging a real block sends the rails hint beside it away, and only the first drag does.
TEST_F(AgainAndWiringTest, DraggingARealBlockSendsItsRailsHintAway) {
    auto hint = Hint("RelsHint", {16, 11});
    LoadHero(OnFloor(3), {DragBlockItem("DragableBodyClip", "object", {16, 8}, 0.5f), hint});
    auto& rails = dynamic_cast<FadeHint&>(*Builder().ClipById("hint"));
    harness.Step(4 * Fps + 10);
    ASSERT_TRUE(rails.Clip()->Visible());
    EXPECT_FALSE(rails.Hidden());
    Drag({16, 8}, {1, 0}, 10);
    EXPECT_TRUE(rails.Hidden());
    harness.Step(Fps);
    EXPECT_FALSE(rails.Clip()->Visible());
}

}  // namespace
}  // namespace Velvane::Gameplay
