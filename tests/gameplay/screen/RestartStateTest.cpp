/*
 * A table-driven gtest on top of HeroFixture. Each row loads a level with the hero at kHeroAt, the
 * exit at kExitAt, a short floor and, if the row asks, a plasticine ground. The row then waits for
 * the hero to settle, takes State() as a text snapshot and runs its use. It restarts through
 * PressRestart unless the use restarts by itself, settles again, and compares both the snapshot
 * and the use's returned text. Every float goes through Text, so the snapshots compare as plain
 * strings.
 */
#include <box2d/b2_body.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "content/effects/HeroTail.h"
#include "content/effects/Portal.h"
#include "controls/Button.h"
#include "gameplay/exit/EndLevelBodyClip.h"
#include "gameplay/ground/PlasticineBodyClip.h"
#include "gameplay/ground/PlasticineItem.h"
#include "gameplay/ground/PlasticinePartBodyClip.h"
#include "gameplay/hero/HeroEye.h"
#include "gameplay/objects/strips/BlackTail.h"
#include "gameplay/physics/FarseerUtil.h"
#include "progress/UserData.h"
#include "saving/PreferenceFile.h"
#include "tests/gameplay/hero/HeroFixture.h"

// What the play screen's objects keep across a soft restart: each case plays one use of an object
// (a fall out of the level, a death on spikes, being eaten, a sleep, a drag of the ground, a
// teleport in a look with ribbons), lets the level restart as the player would, and plays the
// same use again. The state of the level one second after the hero starts to play is the same
// after the restart as at the fresh start, and the second use has the first one's result.
namespace Velvane::Gameplay {
namespace {

using Testing::HeroFixture;

// Metres. The floor's top is at y = 1 (centre 0.5, half-height 0.5), so the hero starts 0.7 m
// above it, 2 m right of the floor's left end at x = 12.
const Vector2 kHeroAt{14, 1.7f};
// 2 m inside the floor's right end at x = 32 (centre 22 plus half-width 10).
const Vector2 kExitAt{30, 1.8f};

class RestartStateTest : public HeroFixture {
public:
    // The cases' plays drive the level through these.
    using GameplayFixture::harness;
    using HeroFixture::Game;
    using HeroFixture::StepUntil;

protected:
    // The floor starts at x = 12 m: the hero can roll off its left end and fall out of the level.
    static std::shared_ptr<Hashtable> ShortFloor() { return Box("floor", {22, 0.5f}, {10, 0.5f}); }

    // The outline is in the item's own coordinates, and the item sits at (0, 0). It spans x from
    // -1 to 11 and y from -1 to 4, with extra points at x = 3 and x = 7 on its top edge. The whole
    // ground lies left of the floor.
    static std::shared_ptr<Hashtable> GroundItem() {
        const std::vector<Vector2> outline = {{-1, 4}, {3, 4}, {7, 4}, {11, 4}, {11, -1}, {-1, -1}};
        auto points = std::make_shared<List>();
        for (Vector2 point : outline) {
            points->Add(point);
        }
        auto item = Item(std::make_shared<Hashtable>(Hashtable{
                             {"type", "plasticine"}, {"clipType", "PlasticineBodyClip"}, {"id", "ground"}}),
                         {0, 0});
        // The outline is stored as a List of Vector2 under "points", set after Item has built the
        // table.
        item->Set("points", points);
        return item;
    }

public:
    // Reads a counter from the progress file, 0 if absent. The uses take differences before and
    // after, so counts left by earlier rows do not change their results.
    int Statistic(std::string_view key) { return harness.Progress().ProgressFile().GetInt(key, 0); }

    // Rounds to the nearest thousandth before printing: 1.23456 becomes 1235 / 1000 = 1.235. With
    // the stream's default format, 2.0 prints as "2".
    static std::string Text(float value) {
        std::ostringstream out;
        out << std::round(value * 1000) / 1000;
        return out.str();
    }
    static std::string Text(Vector2 value) { return "(" + Text(value.X) + ", " + Text(value.Y) + ")"; }

protected:
    // Steps until the hero has come back (shown and falling) and then one second more.
    void SettleAfterRespawn() {
        HeroBodyClip& hero = HeroOf();
        // A failed ASSERT here returns only from this helper, not from the test. The row then goes
        // on with whatever state the level was in.
        ASSERT_TRUE(StepUntil([&] {
            return !hero.Restarting() && hero.Container()->Visible() && hero.Body().Type() == b2_dynamicBody;
        }));
        harness.Step(60);
    }

    // Everything the hero, the exit, the play screen and the ground keep, as text.
    std::string State() {
        std::ostringstream out;
        VelvaneGame& game = Game();
        HeroBodyClip& hero = HeroOf();
        const BodyHandle& body = hero.Body();
        // Type is printed as the Box2D enum's integer value, so a static body and a dynamic one
        // give different text.
        out << "body " << static_cast<int>(body.Type()) << " at " << Text(body.Position()) << " sensors "
            << FarseerUtil::IsSensor(body) << "\n";
        out << "container " << hero.Container()->Visible() << " " << Text(hero.Container()->OpacityFloat())
            << " scale " << Text(hero.Container()->ScaleVec()) << " layer " << hero.Container()->Layer()
            << " at " << Text(hero.Container()->Position() * game.PhysicsScale()) << "\n";
        out << "view " << Text(hero.View()->OpacityFloat()) << " colour " << hero.View()->Color().PackedValue()
            << " hotspot " << Text(hero.Hotspot()->OpacityFloat()) << "\n";
        out << "eye " << hero.Eye()->Visible() << " random " << hero.Eye()->RandomAnimationsEnabled()
            << " follows " << hero.Eye()->FollowVelocity() << "\n";
        // Only heroes that have a tail write this line, so its absence is also part of the
        // compared text.
        if (const auto& tail = hero.Tail()) {
            out << "tail " << tail->Visible() << " " << Text(tail->OpacityFloat()) << " scale "
                << Text(tail->ScaleVec()) << "\n";
        }
        // The count and then each ribbon's layer and opacity, which the teleport row in chapter 1
        // exercises.
        out << "ribbons " << hero.BlackTails().size() << "\n";
        for (const auto& ribbon : hero.BlackTails()) {
            out << "  ribbon layer " << ribbon->Layer() << " " << Text(ribbon->OpacityFloat()) << "\n";
        }
        out << "flags moving " << hero.MovingToTarget() << " exploded " << hero.Exploded() << " handled "
            << hero.FinishHandled() << " finishing " << hero.Finishing() << " ended " << hero.Ended()
            << " completed " << hero.Completed() << " sleeping " << hero.Sleeping() << " shut " << hero.EyesShut()
            << " snot " << hero.SnotEnabled() << " free " << hero.Free() << "\n";
        // Written only when the level has an exit.
        if (EndLevelBodyClip* exit = game.Exit()) {
            out << "exit triggered " << exit->Triggered() << " portal " << exit->Portal()->TargetScale() << "\n";
        }
        out << "screen stars " << game.Stars() << " finished " << game.Finished() << " restart button "
            << game.RestartButton()->Visible() << "\n";
        for (PlasticineBodyClip* ground : game.Grounds()) {
            float away = 0;
            int held = 0;
            for (const auto& item : ground->Items()) {
                const PlasticinePartBodyClip& part = item->Part();
                // Keeps the largest distance of any part from its rest position. The ground counts
                // as at rest when that distance is under 0.01 m.
                away = std::max(away, (part.BodyPosition() - part.RestPosition()).Length());
                held += part.Held() ? 1 : 0;
            }
            out << "ground drags " << ground->DragCount() << " held " << held << " at rest " << (away < 0.01f)
                << "\n";
        }
        return out.str();
    }

public:
    // The parts' offsets from their rest positions, as text.
    std::string GroundShape() {
        std::ostringstream out;
        // Only the first ground is read, and its parts are printed in item order. Two drags that
        // leave the same dent give the same text.
        for (const auto& item : Game().Grounds().at(0)->Items()) {
            const PlasticinePartBodyClip& part = item->Part();
            out << Text(part.BodyPosition() - part.RestPosition()) << " ";
        }
        return out.str();
    }

protected:
    // Restarts as the restart button would, once the level's restart lock allows it.
    void PressRestart() {
        // Restarting before the lock opens would not be what the button does, so the helper steps
        // until RestartEnabled holds.
        ASSERT_TRUE(StepUntil([&] { return Game().RestartEnabled(); }));
        Game().Restart();
    }
};

TEST_F(RestartStateTest, EachUseOfAnObjectAfterASoftRestartIsLikeTheFirst) {
    struct Case {
        const char* what;
        int chapter;
        bool ground;
        // Plays the use; returns what it did. A use that ends in a failure restarts by itself.
        std::function<std::string(RestartStateTest&, HeroBodyClip&)> use;
        // When false, the loop presses restart itself after the first use.
        bool restartsItself;
    };
    const Case cases[] = {
        {"a fall out of the level", 0, false,
         [](RestartStateTest& t, HeroBodyClip& hero) {
             const int failures = t.Game().Failures();
             const int falls = t.Statistic(UserData::StatOutOfScreen);
             // The snapshot was taken before this star. The restart must bring the star count back
             // to its fresh value for State to match.
             t.Game().CollectStar();
             EXPECT_TRUE(t.StepUntil([&] {
                 // Every step pushes the hero left at 5 m/s and keeps its vertical speed, until it
                 // is finishing. From x = 14 that is 2 m to the floor's left end at 12.
                 hero.Body().SetLinearVelocity({-5, hero.Body().LinearVelocity().Y});
                 return hero.Finishing();
             }));
             EXPECT_TRUE(t.StepUntil([&] { return hero.Restarting(); }, 60));
             return "failed " + std::to_string(t.Game().Failures() - failures) + " fell " +
                    std::to_string(t.Statistic(UserData::StatOutOfScreen) - falls) + " at " +
                    Text(hero.FinishTarget().X);
         },
         true},
        {"a death on spikes", 0, false,
         [](RestartStateTest& t, HeroBodyClip& hero) {
             const int failures = t.Game().Failures();
             const int deaths = t.Statistic(UserData::StatAccupuncture);
             hero.Explode();
             EXPECT_TRUE(t.StepUntil([&] { return hero.Restarting(); }, 120));
             return "failed " + std::to_string(t.Game().Failures() - failures) + " died " +
                    std::to_string(t.Statistic(UserData::StatAccupuncture) - deaths);
         },
         true},
        {"being eaten", 0, false,
         [](RestartStateTest& t, HeroBodyClip& hero) {
             const int failures = t.Game().Failures();
             // The target is kHeroAt + (1, 1) = (15, 2.7).
             hero.EatSpeedPauseScaleTime(kHeroAt + Vector2(1, 1), 0.05f, 0.5f, 0, 0.3f);
             EXPECT_TRUE(t.StepUntil([&] { return hero.Restarting(); }, 120));
             return "failed " + std::to_string(t.Game().Failures() - failures) + " scale " +
                    Text(hero.Container()->ScaleX()) + " at " + Text(hero.Body().Position());
         },
         true},
        {"a restart during a slow swallow", 0, false,
         [](RestartStateTest& t, HeroBodyClip& hero) {
             // A farther target, (22, 5.7), with 0.02 in place of 0.05. After only 10 steps the
             // swallow is still going on when the loop presses restart.
             hero.EatSpeedPauseScaleTime(kHeroAt + Vector2(8, 4), 0.02f, 0.5f, 0, 0.3f);
             t.harness.Step(10);
             return "drawn to " + Text(hero.Body().Position());
         },
         false},
        {"a sleep", 0, false,
         [](RestartStateTest& t, HeroBodyClip& hero) {
             // At 60 steps a second, this waits up to 10 s for the eyes to shut, then half a
             // second more before asking whether the hero sleeps.
             EXPECT_TRUE(t.StepUntil([&] { return hero.EyesShut(); }, 600));
             t.harness.Step(30);
             return std::string("asleep ") + (hero.Sleeping() ? "yes" : "no");
         },
         false},
        {"a drag of the ground", 0, true,
         [](RestartStateTest& t, HeroBodyClip&) {
             // 0.1 m above the ground's top edge at y = 4.
             const Vector2 at(5, 4.1f);
             t.harness.TouchDown(1, at);
             t.harness.Step();
             for (int i = 1; i <= 10; ++i) {
                 // Ten moves, each adding a tenth of (0.3, 1.0), so the finger ends at (5.3, 5.1).
                 t.harness.TouchMove(1, at + Vector2(0.3f, 1.0f) * (static_cast<float>(i) / 10));
                 t.harness.Step();
             }
             t.harness.TouchUp(1);
             t.harness.Step(40);
             return t.GroundShape();
         },
         false},
        {"a teleport of the black look's hero", 1, false,
         [](RestartStateTest& t, HeroBodyClip& hero) {
             // The hero teleports to itself and is moved 2 m right by hand. Its clip is then
             // forced to the body's new position before 20 steps run.
             hero.Teleport(hero);
             hero.Body().SetTransform(hero.Body().Position() + Vector2(2, 0), 0);
             hero.AfterTeleport();
             hero.ForceClipPosition();
             t.harness.Step(20);
             return "ribbons " + std::to_string(hero.BlackTails().size());
         },
         false},
    };
    // Every row loads a fresh level, so rows do not share a level.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::shared_ptr<Hashtable>> extra;
        if (c.ground) {
            extra.push_back(GroundItem());
        }
        // The ground, when present, is added before the floor.
        extra.push_back(ShortFloor());
        HeroBodyClip& hero = LoadHero(kHeroAt, extra, false, kExitAt, c.chapter);
        SettleAfterRespawn();
        const std::string fresh = State();
        const std::string first = c.use(*this, hero);
        if (!c.restartsItself) {
            PressRestart();
        }
        SettleAfterRespawn();
        EXPECT_EQ(State(), fresh);
        // The same hero reference is used after the restart. The test therefore relies on the soft
        // restart keeping the HeroBodyClip object itself.
        EXPECT_EQ(c.use(*this, hero), first);
    }
}

}  // namespace
}  // namespace Velvane::Gameplay
