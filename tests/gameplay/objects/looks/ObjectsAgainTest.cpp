#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/visual/MovieClip.h"
#include "gameplay/hero/HeroBodyClip.h"
#include "gameplay/objects/FlowerEye.h"
#include "gameplay/objects/MonsterEye.h"
#include "gameplay/objects/SimpleSpikesBodyClip.h"
#include "gameplay/objects/SpikesFlowerBodyClip.h"
#include "gameplay/objects/TeleportBodyClip.h"
#include "gameplay/objects/balloon/BaloonBodyClip.h"
#include "gameplay/objects/balloon/BaloonTail.h"
#include "gameplay/objects/ropes/SnotData.h"
#include "gameplay/objects/springs/RotatableSpringBodyClip.h"
#include "gameplay/objects/suckers/SpringSuckerBodyClip.h"
#include "gameplay/objects/suckers/SuckerBodyClip.h"
#include "gameplay/objects/tentacles/MovableSnotEye.h"
#include "gameplay/objects/tentacles/SnotBodyClip.h"
#include "gameplay/objects/tentacles/SnotPoint.h"
#include "gameplay/objects/tentacles/TrampolineBodyClip.h"
#include "gameplay/objects/tentacles/Trajectory.h"
#include "gameplay/physics/FixtureHandle.h"
#include "tests/gameplay/objects/balloon/BalloonTesting.h"
#include "tests/gameplay/objects/springs/SpringFixture.h"
#include "tests/gameplay/objects/suckers/SuckerTesting.h"
#include "tests/gameplay/objects/tentacles/TentacleFixture.h"

// Each level object that keeps a state, played, then restarted (the play screen's soft restart, or
// the failure and respawn its own use brings) or simply used a second time, and played again: what
// the player sees the second time is what a fresh level shows. A row observes the object the same
// way before and after; between the two it is used, so that a flag left behind shows.
namespace Velvane::Gameplay {
namespace {

using Testing::SpringFixture;

class ObjectsAgainTest;

struct Again {
    const char* What;
    std::vector<std::shared_ptr<Hashtable>> (*Items)();
    Vector2 Hero;
    // Tells what the player sees of the object now (it may use it to find out).
    std::string (*Observe)(ObjectsAgainTest&);
    // Uses the object between the two observations (nothing for a second use only).
    void (*Use)(ObjectsAgainTest&);
    // A soft restart of the level after the use.
    bool Restart;
};

class ObjectsAgainTest : public SpringFixture, public ::testing::WithParamInterface<Again> {
public:
    using SpringFixture::ClipOf;
    using SpringFixture::ClipsOf;

    VelvaneGame& Screen() { return Game(); }
    Velvane::Testing::LevelHarness& Harness() { return harness; }
    HeroBodyClip& TheHero() { return HeroOf(); }
    template <class P>
    bool Until(P predicate, int frames) {
        return StepUntil(predicate, frames);
    }
    void TapAt(Vector2 at, int id = 1) { Tap(at, id); }

    // A finger down at from, carried to to in the moves, lifted when up.
    void Carry(Vector2 from, Vector2 to, bool up = true, int moves = 6, int id = 1) {
        harness.TouchDown(id, from);
        harness.Step();
        for (int i = 1; i <= moves; ++i) {
            harness.TouchMove(id, from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves)));
            harness.Step();
        }
        if (up) {
            harness.TouchUp(id);
            harness.Step();
        }
    }
    // The hero put at the point, at rest.
    void PutHero(Vector2 at) {
        HeroOf().Body().SetTransform(at, 0);
        HeroOf().Body().SetLinearVelocity({0, 0});
    }
    // Until the hero has come back and plays (at most 4 s).
    void UntilPlaying() {
        StepUntil([&] { return !HeroOf().Restarting() && HeroOf().Body().Type() == b2_dynamicBody; }, 240);
    }

    static std::shared_ptr<Hashtable> Rope(const std::string& type, const std::string& clipType, Vector2 start,
                                           Vector2 end, std::initializer_list<Hashtable::Entry> extra = {}) {
        return Testing::RopeClipItem(type, clipType, start, end, extra);
    }
    static std::shared_ptr<Hashtable> Sucker(Vector2 at, const std::string& clipType, bool preset) {
        return Testing::SuckerItem(at, clipType, preset);
    }
    static std::shared_ptr<Hashtable> PortalPair(const std::string& id, Vector2 at) { return Portal(id, at); }
    static std::shared_ptr<Hashtable> Spikes(Vector2 centre) {
        return Box("spikes", centre, {1.5f, 0.4f},
                   {{"clipType", "SimpleSpikesBodyClip"}, {"viewType", "McSimpleSpikesView"}, {"scale", Vector2(1, 1)}});
    }
    static std::shared_ptr<Hashtable> Flower(Vector2 at) {
        auto item = Round("SpikesFlowerBodyClip", "flower", at, 0.8f, false);
        item->Get("config").AsHashtable()->Set("viewType", "McSpikesView");
        item->Get("config").AsHashtable()->Set("scale", Vector2(1, 1));
        return item;
    }
    static std::shared_ptr<Hashtable> SpringItem(Vector2 at) { return Spring(at); }
    static std::shared_ptr<Hashtable> AimedItem(Vector2 at) { return RotatableSpring(at); }
    static std::shared_ptr<Hashtable> PointItem(Vector2 at) { return Round("SnotPoint", "point", at, 0.3f, false); }
};

// ---- the rows ----

SnotBodyClip& TentacleOf(ObjectsAgainTest& t) { return *t.ClipsOf<SnotBodyClip>().front(); }

std::string Yes(bool value) { return value ? "yes" : "no"; }

// A tip hanging near the hero links only while it is dragged or in the short grace after a drag.
std::string TipCatchesAHeroPutBesideIt(ObjectsAgainTest& t) {
    SnotBodyClip& tentacle = TentacleOf(t);
    const Vector2 home = t.TheHero().Body().Position();
    t.PutHero(tentacle.Body().Position() + Vector2(1.2f, 0));
    t.Harness().Step(2);
    const std::string seen = "linked " + Yes(tentacle.IsLinked());
    if (tentacle.IsLinked()) {
        t.TapAt(tentacle.Snot().RootBody().Position(), 7);
    }
    t.PutHero(home);
    return seen;
}
void DragTipAwayAndRestartAtOnce(ObjectsAgainTest& t) {
    SnotBodyClip& tentacle = TentacleOf(t);
    t.Harness().Step(60);
    t.Carry(tentacle.Body().Position(), tentacle.Body().Position() + Vector2(2, 0));
}

// What a linked and then let go tentacle shows: its layer, eye, glow, the hero's count, and whether
// a new drag holds.
std::string TentacleAtRest(ObjectsAgainTest& t) {
    SnotBodyClip& tentacle = TentacleOf(t);
    std::ostringstream seen;
    seen << "linked " << Yes(tentacle.IsLinked()) << " layer " << tentacle.Container()->Layer() << " eye "
         << Yes(tentacle.RootMonsterEye() != nullptr && tentacle.RootMonsterEye()->Open()) << " hero links "
         << t.TheHero().LinkCount();
    // A drag takes and holds.
    const Vector2 tip = tentacle.Body().Position();
    t.Carry(tip, tip + Vector2(0.5f, 0), false, 2, 5);
    seen << " dragged " << Yes(tentacle.IsDragged()) << " layer " << tentacle.Container()->Layer();
    t.Harness().TouchUp(5);
    t.Harness().Step(30);
    seen << " then " << Yes(tentacle.IsDragged()) << " layer " << tentacle.Container()->Layer();
    return seen.str();
}
void LinkTheHero(ObjectsAgainTest& t) {
    SnotBodyClip& tentacle = TentacleOf(t);
    t.Carry(tentacle.Body().Position(), t.TheHero().Body().Position(), true, 8);
    EXPECT_TRUE(tentacle.IsLinked());
}

// The movable root: where it rests, which point it holds, whether the tentacle takes touches.
std::string MovableRoot(ObjectsAgainTest& t) {
    SnotBodyClip& tentacle = TentacleOf(t);
    auto& eye = dynamic_cast<MovableSnotEye&>(*tentacle.RootEye());
    t.Until([&] { return tentacle.Enabled(); }, 240);
    std::ostringstream seen;
    const Vector2 root = tentacle.Snot().RootBody().Position();
    seen << "root " << std::round(root.X * 10) << "," << std::round(root.Y * 10) << " home point "
         << Yes(eye.Point() == eye.HomePoint()) << " home occupied " << Yes(eye.HomePoint()->Occupied())
         << " other occupied " << Yes(t.ClipsOf<SnotPoint>().front()->Occupied()) << " pinned "
         << Yes(static_cast<bool>(tentacle.Snot().RootJoint())) << " enabled " << Yes(tentacle.Enabled())
         << " root type " << tentacle.Snot().RootBody().Type();
    return seen.str();
}
void MoveRootToThePoint(ObjectsAgainTest& t) {
    SnotBodyClip& tentacle = TentacleOf(t);
    const Vector2 root = tentacle.Snot().RootBody().Position();
    t.Carry(root, t.ClipsOf<SnotPoint>().front()->Body().Position(), false, 10);
    t.Harness().Step(20);
}

// The band launched with nothing on it flings nothing.
std::string EmptyBandLaunch(ObjectsAgainTest& t) {
    auto& band = *t.ClipsOf<TrampolineBodyClip>().front();
    const Vector2 centre = band.Center();
    const Vector2 velocity = t.TheHero().Body().LinearVelocity();
    t.Carry(band.CenterBody().Position(), centre - Vector2(0, 3.5f), false, 30);
    t.Harness().Step(10);
    t.Harness().TouchUp(1);
    t.Harness().Step();
    std::ostringstream seen;
    seen << "launched " << band.LaunchedBodies().size() << " hero kicked "
         << Yes((t.TheHero().Body().LinearVelocity() - velocity).Length() > 1);
    return seen.str();
}
void LaunchTheHero(ObjectsAgainTest& t) {
    auto& band = *t.ClipsOf<TrampolineBodyClip>().front();
    t.PutHero(band.Center() + Vector2(0, 0.9f));
    t.Harness().Step(30);
    t.Carry(band.CenterBody().Position(), band.Center() - Vector2(0, 3.5f), false, 30);
    t.Harness().Step(10);
    t.Harness().TouchUp(1);
    t.Harness().Step(40);
    EXPECT_FALSE(band.LaunchedBodies().empty());
    t.PutHero({4, 1.7f});
    t.Harness().Step(30);
}

// The hero falling from its start into the spring is caught, held and shot upward by a tap. It is
// held until 6 s of play: the catch is looked for over 240 frames (4.8 s of play), so a spring that
// kept the time of that shot over a restart would refuse the hero for all of them.
std::string SpringCatchesAndShoots(ObjectsAgainTest& t) {
    auto& spring = t.ClipOf("spring");
    const bool caught = t.Until([&] { return spring.Loaded(); }, 240);
    t.Until([&] { return t.Screen().PlayTime() >= 6; }, 400);
    t.TapAt(spring.Body().Position() + Vector2(0, 0.7f), 3);
    t.Harness().Step(5);
    return "caught " + Yes(caught) + " shot up " + Yes(t.TheHero().Body().LinearVelocity().Y > 5);
}
void Nothing(ObjectsAgainTest&) {}

// The aimed spring at rest, and turned an eighth of a turn by its ring.
std::string AimedSpring(ObjectsAgainTest& t) {
    auto& spring = t.ClipOf<RotatableSpringBodyClip>("rotatable");
    t.Until([&] { return std::abs(spring.Body().Angle() - spring.TargetAngle()) < 1e-4f; }, 300);
    std::ostringstream seen;
    seen << "rests at " << std::round(spring.Body().Angle() * 1000);
    const Vector2 centre = spring.Body().Position();
    t.Harness().TouchDown(4, centre + Vector2(2.6666667f, 0));
    t.Harness().Step();
    t.Harness().TouchMove(4, centre + Vector2(2.6666667f * 0.70710677f, 2.6666667f * 0.70710677f));
    t.Harness().Step(2);
    t.Harness().TouchUp(4);
    t.Until([&] { return std::abs(spring.Body().Angle() - spring.TargetAngle()) < 1e-4f; }, 300);
    seen << " turned to " << std::round(spring.Body().Angle() * 1000) << " preview "
         << Yes(spring.Preview()->Shown());
    return seen.str();
}

SuckerBodyClip& SuckerOf(ObjectsAgainTest& t) { return t.ClipOf<SuckerBodyClip>("sucker"); }
std::string SuckerSeen(SuckerBodyClip& sucker) {
    std::ostringstream seen;
    bool sensors = true;
    for (const FixtureHandle& fixture : sucker.Body().Fixtures()) {
        sensors = sensors && fixture.IsSensor();
    }
    seen << "bar " << Yes(sucker.HasBar()) << " busy " << Yes(sucker.Busy()) << " sensors " << Yes(sensors)
         << " end body " << Yes(static_cast<bool>(sucker.EndBody())) << " eye " << Yes(sucker.Eye()->Visible())
         << " ghost " << Yes(sucker.Ghost()->Visible());
    if (sucker.HasBar()) {
        seen << " angle " << std::round(sucker.BarAngle() * 100);
    }
    return seen.str();
}
// The sucker as it stands, then a bar drawn out from it.
std::string SuckerIdleThenBuilt(ObjectsAgainTest& t) {
    SuckerBodyClip& sucker = SuckerOf(t);
    std::string seen = SuckerSeen(sucker);
    t.Carry(sucker.Body().Position(), sucker.Body().Position() + Vector2(-3, -1));
    t.Harness().Step(30);
    seen += " | " + SuckerSeen(sucker);
    // Taken down again by a short drag from its end.
    t.Carry(sucker.EndBody().Position(), sucker.Body().Position() + Vector2(0.5f, 0));
    t.Harness().Step(5);
    return seen + " | " + SuckerSeen(sucker);
}
// A bar, then a second drag whose rebuild is still pending when the level restarts.
void BuildThenRestartDuringTheRebuild(ObjectsAgainTest& t) {
    SuckerBodyClip& sucker = SuckerOf(t);
    t.Carry(sucker.Body().Position(), sucker.Body().Position() + Vector2(-3, -1));
    t.Harness().Step(30);
    t.Carry(sucker.EndBody().Position(), sucker.Body().Position() + Vector2(3, -1), true, 3);
    EXPECT_TRUE(sucker.Busy());
}
std::string PresetBar(ObjectsAgainTest& t) {
    t.Harness().Step(20);
    return SuckerSeen(SuckerOf(t));
}
void MovePresetBar(ObjectsAgainTest& t) {
    SuckerBodyClip& sucker = SuckerOf(t);
    t.Carry(sucker.EndBody().Position(), sucker.Body().Position() + Vector2(2, -2));
    t.Harness().Step(30);
}

// The spikes stand armed: their view stands still, and a hero falling on them dies.
std::string SpikesKill(ObjectsAgainTest& t) {
    auto& spikes = t.ClipOf<SimpleSpikesBodyClip>("spikes");
    t.Harness().Step(20);
    std::ostringstream seen;
    seen << "armed " << Yes(spikes.Armed());
    t.PutHero(spikes.Body().Position() + Vector2(0, 2));
    const bool died = t.Until([&] { return t.TheHero().Finishing(); }, 120);
    seen << " kills " << Yes(died) << " armed " << Yes(spikes.Armed());
    return seen.str();
}
void WaitForTheRespawn(ObjectsAgainTest& t) {
    t.Until([&] { return t.TheHero().Restarting(); }, 240);
    t.UntilPlaying();
}

// The flower swallows the hero dropped on it while its mouth stands open, closes and opens again.
std::string FlowerEats(ObjectsAgainTest& t) {
    auto& flower = t.ClipOf<SpikesFlowerBodyClip>("flower");
    std::ostringstream seen;
    seen << "open " << Yes(flower.Mouth().FullyOpen());
    t.PutHero(flower.Body().Position() + Vector2(0, 2));
    const bool eaten = t.Until([&] { return t.TheHero().Finishing(); }, 120);
    seen << " eats " << Yes(eaten) << " closing " << Yes(!flower.Mouth().FullyOpen());
    const bool opened = t.Until([&] { return flower.Mouth().FullyOpen(); }, 240);
    seen << " opens again " << Yes(opened) << " eye free " << Yes(flower.Eye()->OverrideTarget() == nullptr);
    return seen.str();
}

// The balloon as it comes back: at its start, small, free, and its string takes the hero.
BaloonBodyClip& BalloonOf(ObjectsAgainTest& t) { return *t.ClipsOf<BaloonBodyClip>().front(); }
std::string BalloonAgain(ObjectsAgainTest& t) {
    BaloonBodyClip& balloon = BalloonOf(t);
    t.Until([&] { return balloon.Body().Type() == b2_dynamicBody && !balloon.Restarting(); }, 240);
    // Fallen to the floor.
    t.Harness().Step(60);
    std::ostringstream seen;
    const Vector2 at = balloon.Body().Position();
    seen << "at " << std::round(at.X * 10) << "," << std::round(at.Y * 10) << " linked " << Yes(balloon.Linked())
         << " enabled " << Yes(balloon.SnotEnabled()) << " can die " << Yes(balloon.CanDie()) << " visible "
         << Yes(balloon.Clip()->Visible()) << " opacity " << balloon.Clip()->OpacityFloat() << " string "
         << Yes(balloon.Tail().Visible());
    // The string's end dragged onto the hero links it.
    t.Carry(balloon.Tail().End().Position(), t.TheHero().Body().Position(), true, 8);
    seen << " links " << Yes(balloon.Linked());
    return seen.str();
}
void BurstTheLinkedBalloon(ObjectsAgainTest& t) {
    BalloonOf(t).Explode();
    t.Until([&] { return BalloonOf(t).Restarting(); }, 240);
}

// The balloon let go and dropped into a portal; the level restarts while the portal swallows it.
void RestartWhileAPortalTakesTheBalloon(ObjectsAgainTest& t) {
    BaloonBodyClip& balloon = BalloonOf(t);
    balloon.ReleaseHero();
    auto* entry = dynamic_cast<TeleportBodyClip*>(t.Screen().LevelBuilder()->ClipById("entry"));
    balloon.Body().SetTransform(entry->Body().Position() + Vector2(0, 0.3f), 0);
    balloon.Body().SetLinearVelocity({0, -1});
    EXPECT_TRUE(t.Until([&] { return !balloon.SnotEnabled(); }, 60));
}

// The hero dropped into the entry comes out of the exit.
std::string PortalPasses(ObjectsAgainTest& t) {
    auto* exit = dynamic_cast<TeleportBodyClip*>(t.Screen().LevelBuilder()->ClipById("exit"));
    auto* entry = dynamic_cast<TeleportBodyClip*>(t.Screen().LevelBuilder()->ClipById("entry"));
    t.PutHero(entry->Body().Position() + Vector2(0, 1.5f));
    const bool passed = t.Until(
        [&] { return (t.TheHero().Body().Position() - exit->Body().Position()).Length() < 1.5f; }, 120);
    t.Harness().Step(40);
    return "passes " + Yes(passed) + " enabled " + Yes(t.TheHero().SnotEnabled());
}

const Again kRows[] = {
    {"a tentacle's grace after a drag ends with a restart",
     [] { return std::vector<std::shared_ptr<Hashtable>>{ObjectsAgainTest::Rope("snot", "SnotBodyClip", {10, 7}, {10, 4.5f})}; },
     {4, 1.7f}, &TipCatchesAHeroPutBesideIt, &DragTipAwayAndRestartAtOnce, true},
    {"a tentacle holding the hero lets go at a restart",
     [] { return std::vector<std::shared_ptr<Hashtable>>{ObjectsAgainTest::Rope("snot", "SnotBodyClip", {8, 6}, {8, 3.5f})}; },
     {10, 1.7f}, &TentacleAtRest, &LinkTheHero, true},
    {"a strong tentacle holding the hero lets go at a restart",
     [] { return std::vector<std::shared_ptr<Hashtable>>{ObjectsAgainTest::Rope("strongSnot", "StrongSnotBodyClip", {10, 4}, {10, 2})}; },
     {11, 1.7f}, &TentacleAtRest, &LinkTheHero, true},
    {"a movable root goes home at a restart",
     [] { return std::vector<std::shared_ptr<Hashtable>>{ObjectsAgainTest::Rope("snot", "SnotBodyClip", {10, 7}, {10, 5}, {{"movable", "true"}}), ObjectsAgainTest::PointItem({6, 7})}; },
     {20, 1.7f}, &MovableRoot, &MoveRootToThePoint, true},
    {"a trampoline launched twice flings nothing it no longer holds",
     [] { return std::vector<std::shared_ptr<Hashtable>>{ObjectsAgainTest::Rope("trampoline", "TrampolineBodyClip", {12, 6}, {18.533333f, 6})}; },
     {4, 1.7f}, &EmptyBandLaunch, &LaunchTheHero, false},
    {"a spring catches the hero again after a restart",
     [] { return std::vector<std::shared_ptr<Hashtable>>{ObjectsAgainTest::SpringItem({10, 1})}; },
     {10, 6}, &SpringCatchesAndShoots, &Nothing, true},
    {"an aimed spring turns back at a restart",
     [] { return std::vector<std::shared_ptr<Hashtable>>{ObjectsAgainTest::AimedItem({16, 8})}; },
     {4, 1.7f}, &AimedSpring, &Nothing, true},
    {"a sucker is idle after a restart, also during a rebuild",
     [] { return std::vector<std::shared_ptr<Hashtable>>{ObjectsAgainTest::Sucker({16, 8}, "SuckerBodyClip", false)}; },
     {4, 1.7f}, &SuckerIdleThenBuilt, &BuildThenRestartDuringTheRebuild, true},
    {"a springy sucker without a preset bar is idle after a restart, also during a rebuild",
     [] { return std::vector<std::shared_ptr<Hashtable>>{ObjectsAgainTest::Sucker({16, 8}, "SpringSuckerBodyClip", false)}; },
     {4, 1.7f}, &SuckerIdleThenBuilt, &BuildThenRestartDuringTheRebuild, true},
    {"a springy sucker touched gets its preset bar back at a restart",
     [] { return std::vector<std::shared_ptr<Hashtable>>{ObjectsAgainTest::Sucker({16, 8}, "SpringSuckerBodyClip", true)}; },
     {4, 1.7f}, &PresetBar, &MovePresetBar, true},
    {"spikes kill again after the respawn their kill brought",
     [] { return std::vector<std::shared_ptr<Hashtable>>{ObjectsAgainTest::Spikes({12, 1.4f})}; },
     {4, 1.7f}, &SpikesKill, &WaitForTheRespawn, false},
    {"the flower eats again after the respawn its meal brought",
     [] { return std::vector<std::shared_ptr<Hashtable>>{ObjectsAgainTest::Flower({12, 1.8f})}; },
     {4, 1.7f}, &FlowerEats, &WaitForTheRespawn, false},
    {"a balloon comes back whole after a restart",
     [] { return std::vector<std::shared_ptr<Hashtable>>{Testing::BalloonItem({7, 3})}; },
     {5, 1.7f}, &BalloonAgain, &Nothing, true},
    {"a burst balloon comes back whole",
     [] { return std::vector<std::shared_ptr<Hashtable>>{Testing::BalloonItem({7, 3})}; },
     {5, 1.7f}, &BalloonAgain, &BurstTheLinkedBalloon, false},
    {"a balloon restarted while a portal swallows it comes back whole",
     [] { return std::vector<std::shared_ptr<Hashtable>>{Testing::BalloonItem({7, 3}), ObjectsAgainTest::PortalPair("entry", {13, 8}), ObjectsAgainTest::PortalPair("exit", {21, 8})}; },
     {5, 1.7f}, &BalloonAgain, &RestartWhileAPortalTakesTheBalloon, true},
    {"a portal passes the hero a second time, and after a restart",
     [] { return std::vector<std::shared_ptr<Hashtable>>{ObjectsAgainTest::PortalPair("entry", {8, 6}), ObjectsAgainTest::PortalPair("exit", {20, 4})}; },
     {4, 1.7f}, &PortalPasses, &Nothing, true},
};

TEST_P(ObjectsAgainTest, PlaysAsAFreshLevelDoes) {
    const Again& row = GetParam();
    LoadHero(row.Hero, row.Items());
    harness.Step(FramesUntilPlaying);
    const std::string fresh = row.Observe(*this);
    row.Use(*this);
    if (row.Restart) {
        Game().Restart();
        harness.Step();
        UntilPlaying();
    }
    EXPECT_EQ(row.Observe(*this), fresh);
}

INSTANTIATE_TEST_SUITE_P(Objects, ObjectsAgainTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Again>& row) {
                             std::string name;
                             for (const char* c = row.param.What; *c != '\0'; ++c) {
                                 if (std::isalnum(static_cast<unsigned char>(*c))) {
                                     name += *c;
                                 }
                             }
                             return name;
                         });

}  // namespace
}  // namespace Velvane::Gameplay
