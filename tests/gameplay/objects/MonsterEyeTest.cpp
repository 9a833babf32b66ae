#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/util/Maths.h"
#include "engine/util/Random.h"
#include "gameplay/IVectorPositionProvider.h"
#include "gameplay/hero/HeroBodyClip.h"
#include "gameplay/objects/BackSnotEye.h"
#include "gameplay/objects/FlowerEye.h"
#include "gameplay/objects/FlyEye.h"
#include "gameplay/objects/MonsterEye.h"
#include "gameplay/objects/PlanetEye.h"
#include "gameplay/objects/PlanetSnotEye.h"
#include "tests/gameplay/hero/HeroFixture.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Gameplay {
namespace {

using Pelmora2D::Visual::Node;
using Pelmora2D::Visual::NodePtr;
using Testing::HeroFixture;

constexpr float FrameTime = 1.0f / 60.0f;

// A point the eyes may watch, metres.
class PointProvider : public IVectorPositionProvider {
public:
    explicit PointProvider(Vector2 at) : point(at) {}
    Vector2 PositionVec() const override { return point; }
    Vector2 point;
};

// A monster eye whose animations name art the catalog lacks, as the black variants of some eyes do.
class EyeWithoutArt : public MonsterEye {
public:
    using MonsterEye::MonsterEye;
    std::string ProcessName(const std::string& name) const override { return "McNoSuch" + name; }
};

class MonsterEyeTest : public HeroFixture {
protected:
    // An eye of the kind on the level layer at a view point; the owner's updates are Run's.
    template <class Eye = MonsterEye>
    std::shared_ptr<Eye> EyeAt(VelvaneGame& game, Vector2 viewPoint, bool open = true) {
        auto eye = Node::Create<Eye>(&game, open, Box2DConfig::ToMetres(viewPoint));
        eye->SetPosition(viewPoint);
        game.LevelLayer()->AddChild(eye, 0);
        return eye;
    }

    // The owner's node updates, as many as frames.
    static void Run(Node& eye, int frames) {
        for (int i = 0; i < frames; ++i) {
            eye.UpdateNode(FrameTime);
        }
    }

    // Updates until done holds; the number of updates, or -1 after limit.
    static int RunUntil(Node& eye, const std::function<bool()>& done, int limit = 2000) {
        for (int frame = 1; frame <= limit; ++frame) {
            eye.UpdateNode(FrameTime);
            if (done()) {
                return frame;
            }
        }
        return -1;
    }
};

// 0.1 s after it is made the eye takes the play screen's provider, and from then on turns toward
// it: the angle of the provider from the eye, and the amount of its distance over 200 view units.
TEST_F(MonsterEyeTest, TheEyeTurnsTowardTheProviderItWatches) {
    VelvaneGame& game = Load({});
    PointProvider right({13, 6}), far({-40, 6});
    game.AddPositionProvider({&right, 5});
    auto eye = EyeAt(game, {300, 180});
    EXPECT_EQ(eye->PositionProvider(), nullptr);
    Run(*eye, 5);
    EXPECT_EQ(eye->PositionProvider(), nullptr);
    Run(*eye, 1);  // 0.1 s
    ASSERT_EQ(eye->PositionProvider(), &right);
    EXPECT_NEAR(eye->EyePosition().X, 10, 1e-4f);
    EXPECT_NEAR(eye->EyePosition().Y, 6, 1e-4f);
    EXPECT_NEAR(eye->LookAngle(), 0, 1e-4f);
    EXPECT_NEAR(eye->LookAmount(), 3 / 6.6666665f, 1e-4f);
    // The eyeball steps half a unit per update toward 7 x 0.45 units to the right; the eye white
    // follows half as far.
    Run(*eye, 2);
    EXPECT_NEAR(eye->EyeBallClip()->X(), 1.5f, 1e-4f);
    EXPECT_NEAR(eye->EyeClip()->X(), 0.75f, 1e-4f);

    eye->SetPositionProvider(&far);
    Run(*eye, 1);
    EXPECT_NEAR(std::fabs(eye->LookAngle()), 3.1415927f, 1e-4f);  // straight to the left
    EXPECT_EQ(eye->LookAmount(), 1);                              // 50 m away: the full amount
    right.point = {10, 9};
    eye->SetPositionProvider(&right);
    eye->SetAngleOffset(0.5f);  // the carrier is turned: the look is taken off that turn
    Run(*eye, 1);
    EXPECT_NEAR(eye->LookAngle(), 3.1415927f / 2 - 0.5f, 1e-4f);
}

// The provider is drawn by weight: among many eyes, five in six watch the provider of weight 5
// beside one of weight 1. Each eye draws again every 3 to 15 s.
TEST_F(MonsterEyeTest, EyesWatchTheStrongerProviderMoreOften) {
    VelvaneGame& game = Load({});
    PointProvider weak({1, 1}), strong({20, 1});
    game.AddPositionProvider({&weak, 1});
    game.AddPositionProvider({&strong, 5});
    std::vector<std::shared_ptr<MonsterEye>> eyes;
    for (int i = 0; i < 120; ++i) {
        eyes.push_back(EyeAt(game, {100, 100}));
    }
    int strongWatchers = 0;
    for (auto& eye : eyes) {
        Run(*eye, 6);
        ASSERT_NE(eye->PositionProvider(), nullptr);
        strongWatchers += eye->PositionProvider() == &strong ? 1 : 0;
    }
    EXPECT_GT(strongWatchers, 85);
    EXPECT_LT(strongWatchers, 115);

    // The next choice comes 3 to 15 s later, and only one such timer runs.
    MonsterEye& eye = *eyes.front();
    EXPECT_EQ(eye.Tweener().Count(), 2u);  // the next random animation and the next choice
    Pelmora2D::Maths::SetRandom(Pelmora2D::Random(3));
    eye.ScheduleChangePositionProvider();
    eye.ScheduleChangePositionProvider();
    EXPECT_EQ(eye.Tweener().Count(), 2u);
}

// A provider added to the play screen makes the eye choose again when the shared generator's next
// draw is below 0.5; the next choice comes 3 + 12 r seconds after it is scheduled.
TEST_F(MonsterEyeTest, AnAddedProviderIsTakenHalfOfTheTimeAndChoicesComeEveryThreeToFifteenSeconds) {
    int taken = 0;
    for (int seed = 0; seed < 8; ++seed) {
        SCOPED_TRACE(seed);
        VelvaneGame& game = Load({});
        PointProvider added({5, 5});
        auto eye = EyeAt(game, {100, 100});
        Run(*eye, 6);
        ASSERT_EQ(eye->PositionProvider(), nullptr);
        Pelmora2D::Maths::SetRandom(Pelmora2D::Random(seed));
        const bool below = Pelmora2D::Random(seed).NextDouble() < 0.5;
        game.AddPositionProvider({&added, 1});
        EXPECT_EQ(eye->PositionProvider() == &added, below);
        taken += below ? 1 : 0;
        game.RemovePositionProvider(&added);
    }
    EXPECT_GT(taken, 0);
    EXPECT_LT(taken, 8);

    for (int seed : {1, 2}) {
        SCOPED_TRACE(seed);
        VelvaneGame& game = Load({});
        PointProvider only({5, 5});
        game.AddPositionProvider({&only, 1});
        auto eye = EyeAt(game, {100, 100});
        Run(*eye, 6);
        ASSERT_EQ(eye->PositionProvider(), &only);
        eye->SetPositionProvider(nullptr);
        Pelmora2D::Maths::SetRandom(Pelmora2D::Random(seed));
        const float seconds = 3 + 12 * static_cast<float>(Pelmora2D::Random(seed).NextDouble());
        eye->ScheduleChangePositionProvider();
        const int frames = RunUntil(*eye, [&] { return eye->PositionProvider() == &only; });
        EXPECT_NEAR(static_cast<float>(frames) * FrameTime, seconds, 1.5f * FrameTime);
    }
}

// The eye white follows half the eyeball's offset (0.4 for the background tentacle's eye and the
// planet's, which is one of them).
TEST_F(MonsterEyeTest, TheEyeWhiteFollowsPartOfTheEyeBall) {
    VelvaneGame& game = Load({});
    PointProvider target({30, 6});
    game.AddPositionProvider({&target, 5});
    struct Case {
        const char* what;
        std::shared_ptr<MonsterEye> eye;
        float share;
    };
    const Case cases[] = {
        {"monster eye", EyeAt<MonsterEye>(game, {100, 180}), 0.5f},
        {"fly eye", EyeAt<FlyEye>(game, {100, 180}), 0.5f},
        {"background tentacle eye", EyeAt<BackSnotEye>(game, {100, 180}), 0.4f},
        {"planet eye", Node::Create<PlanetEye>(nullptr, true, Vector2{}), 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Run(*c.eye, 30);
        const Vector2 ball = c.eye->EyeBallClip()->Position();
        ASSERT_GT(ball.Length(), 0.5f);
        EXPECT_NEAR(c.eye->EyeClip()->Position().X, ball.X * c.share, 1e-5f);
        EXPECT_NEAR(c.eye->EyeClip()->Position().Y, ball.Y * c.share, 1e-5f);
    }
}

// With no provider the eye keeps still, and still blinks now and then (one of its two blinks,
// 3 to 10 s apart); after the blink the resting eye comes back.
TEST_F(MonsterEyeTest, WithoutProvidersTheEyeKeepsStillAndBlinks) {
    VelvaneGame& game = Load({});
    auto eye = EyeAt(game, {200, 200});
    EXPECT_EQ(ArtOf(eye->DefaultEye()), "common/McEyeMonster");
    EXPECT_EQ(ArtOf(eye->DefaultEyeBall()), "common/McEyeBallMonster");
    int ends = 0;
    eye->AnimationEndEvent().AddListener([&ends] { ++ends; });
    const int start = RunUntil(*eye, [&] { return eye->Playing(); });
    ASSERT_GE(start, 3 * 60);
    ASSERT_LE(start, 10 * 60 + 1);
    const std::string blink = ArtOf(eye->EyeClip());
    EXPECT_TRUE(blink == "common/McEyeBlinkMonster" || blink == "common/McEyeBlinkOneTimeMonster") << blink;
    EXPECT_EQ(eye->PositionProvider(), nullptr);
    EXPECT_EQ(eye->EyeBallTarget(), (Vector2{0, 0}));
    ASSERT_GT(RunUntil(*eye, [&] { return !eye->Playing(); }), 0);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(eye->EyeClip(), eye->DefaultEye());
    EXPECT_EQ(eye->EyeBallClip()->Position(), (Vector2{0, 0}));
}

// An animation whose clip the catalog lacks (an empty node) ends at the eye's next update: the
// resting view returns, the next delay starts and the end is announced then. A close animation
// without art still hides the eye; a background tentacle eye in the black look blinks with names
// that have no black art and recovers every time.
TEST_F(MonsterEyeTest, AnEyeWhoseAnimationArtIsMissingRecovers) {
    VelvaneGame& game = Load({});
    auto eye = EyeAt<EyeWithoutArt>(game, {200, 200});
    int ends = 0;
    eye->AnimationEndEvent().AddListener([&ends] { ++ends; });
    eye->SetOpen(false);
    EXPECT_TRUE(eye->Playing());
    EXPECT_TRUE(eye->Visible());
    EXPECT_EQ(ends, 0);
    Run(*eye, 1);
    EXPECT_FALSE(eye->Playing());
    EXPECT_FALSE(eye->Visible());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(eye->EyeClip(), eye->DefaultEye());

    VelvaneGame& black = Load({}, 1);
    auto backEye = Node::Create<BackSnotEye>(&black, true, Vector2{1, 1});
    black.LevelLayer()->AddChild(backEye, 0);
    int blinks = 0;
    backEye->AnimationEndEvent().AddListener([&blinks] { ++blinks; });
    for (int frame = 0; frame < 60 * 40; ++frame) {
        backEye->UpdateNode(FrameTime);
        if (backEye->Playing()) {
            EXPECT_EQ(ArtOf(backEye->EyeClip()), "(node)");  // "McBackSnotEyeBlinkBlack" is no art
            backEye->UpdateNode(FrameTime);
            ASSERT_FALSE(backEye->Playing());
            EXPECT_EQ(backEye->EyeClip(), backEye->DefaultEye());
        }
    }
    EXPECT_GE(blinks, 3);
    EXPECT_EQ(backEye->Tweener().Count(), 2u);  // the next blink is on its way
}

// Closing hides the eye once "McEyeCloseMonster" ended; closing a hidden eye and opening a shown one
// play nothing; reopening during the close lets it finish, hide, then open again at once.
TEST_F(MonsterEyeTest, OpeningAndClosing) {
    VelvaneGame& game = Load({});
    auto closed = EyeAt(game, {100, 100}, false);
    EXPECT_FALSE(closed->Visible());
    EXPECT_FALSE(closed->Open());
    closed->SetOpen(false);
    EXPECT_FALSE(closed->Playing());
    closed->SetOpen(true);
    EXPECT_TRUE(closed->Visible());
    EXPECT_EQ(ArtOf(closed->EyeClip()), "common/McEyeOpenMonster");

    auto eye = EyeAt(game, {100, 100});
    EXPECT_TRUE(eye->Visible());
    eye->SetOpen(true);
    EXPECT_FALSE(eye->Playing());
    eye->SetOpen(false);
    EXPECT_EQ(ArtOf(eye->EyeClip()), "common/McEyeCloseMonster");
    eye->SetOpen(true);  // while it closes
    EXPECT_EQ(ArtOf(eye->EyeClip()), "common/McEyeCloseMonster");
    std::vector<bool> shown;
    ASSERT_GT(RunUntil(*eye,
                       [&] {
                           shown.push_back(eye->Visible());
                           return ArtOf(eye->EyeClip()) == "common/McEyeOpenMonster";
                       }),
              0);
    EXPECT_TRUE(eye->Visible());
    EXPECT_TRUE(eye->Open());
    // Shown through the whole close: it hid and reopened within the update in which the close ended.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), false), 0);

    eye->SetOpen(false);
    ASSERT_GT(RunUntil(*eye, [&] { return !eye->Visible(); }), 0);
    EXPECT_FALSE(eye->Playing());
    eye->SetOpen(false);
    Run(*eye, 120);
    EXPECT_FALSE(eye->Visible());
}

// Ending the touch an eye watches makes it choose again at once (here the only provider left);
// ending another one changes nothing. An override target wins over the provider until cleared.
TEST_F(MonsterEyeTest, LosingItsProviderMakesTheEyeChooseAgainAndAnOverrideWins) {
    VelvaneGame& game = Load({});
    PointProvider hero({20, 10});
    game.AddPositionProvider({&hero, 5});
    auto eye = EyeAt(game, {300, 300});
    Run(*eye, 6);
    ASSERT_EQ(eye->PositionProvider(), &hero);

    harness.TouchDown(1, {2, 2});
    harness.TouchDown(2, {3, 3});
    harness.Step();
    ASSERT_EQ(game.PositionProviders().size(), 3u);
    IVectorPositionProvider* first = game.PositionProviders()[1].Provider;
    IVectorPositionProvider* second = game.PositionProviders()[2].Provider;
    eye->SetPositionProvider(first);
    harness.TouchUp(2);
    harness.Step();
    EXPECT_EQ(eye->PositionProvider(), first);
    harness.TouchUp(1);
    harness.Step();
    EXPECT_NE(eye->PositionProvider(), first);
    EXPECT_NE(eye->PositionProvider(), second);
    EXPECT_EQ(eye->PositionProvider(), &hero);  // the only one left

    PointProvider below({10, 0});
    eye->SetOverrideTarget(&below);
    Run(*eye, 1);
    EXPECT_NEAR(eye->LookAngle(), -3.1415927f / 2, 1e-4f);
    eye->SetOverrideTarget(nullptr);
    Run(*eye, 1);
    EXPECT_NEAR(eye->LookAngle(), std::atan2(0.0f, 10.0f), 1e-4f);

    // Not following: the look stays where it was.
    eye->SetFollowTarget(false);
    hero.point = {10, 20};
    Run(*eye, 1);
    EXPECT_NEAR(eye->LookAngle(), 0, 1e-4f);
}

// The hero watched by an eye is destroyed: once its clip is released the eye has chosen another
// provider and never reads the released hero again.
TEST_F(MonsterEyeTest, AnEyeWatchingTheHeroChoosesAgainWhenTheHeroIsReleased) {
    HeroBodyClip& hero = LoadHero(OnFloor(10));
    VelvaneGame& game = harness.Game();
    PointProvider other({20, 10});
    game.AddPositionProvider({&other, 1});
    auto eye = EyeAt(game, {300, 300});
    Run(*eye, 6);
    eye->SetPositionProvider(&hero);
    hero.Destroy();
    harness.Step(3);
    EXPECT_EQ(game.Hero(), nullptr);
    ASSERT_EQ(game.PositionProviders().size(), 1u);
    EXPECT_EQ(eye->PositionProvider(), &other);
    EXPECT_FLOAT_EQ(game.TotalWeight(), 1);
    Run(*eye, 3);
}

// The kinds of monster eyes: their art by the play screen's look, how far they look and how fast
// their eyeballs move.
TEST_F(MonsterEyeTest, TheKindsOfMonsterEyes) {
    struct LookCase {
        int chapter;
        const char* eye;
        const char* ball;
    };
    const LookCase looks[] = {
        {0, "common/McEyeMonster", "common/McEyeBallMonster"},
        {1, "common2/McEyeMonsterBlack", "chapter2/McEyeBallMonsterBlack"},
        {3, "common2/McEyeMonsterBlack", "chapter4/McEyeBallMonsterWhite"},
        {4, "common/McEyeMonster", "common/McEyeBallMonster"},
        {6, "common2/McEyeMonsterBlack", "chapter6/McEyeBallMonster_6"},
    };
    for (const LookCase& look : looks) {
        SCOPED_TRACE(look.chapter);
        VelvaneGame& game = Load({}, look.chapter);
        auto eye = Node::Create<MonsterEye>(&game, true, Vector2{});
        EXPECT_EQ(ArtOf(eye->DefaultEye()), look.eye);
        EXPECT_EQ(ArtOf(eye->DefaultEyeBall()), look.ball);
    }

    VelvaneGame& game = Load({});
    auto back = Node::Create<BackSnotEye>(&game, true, Vector2{});
    EXPECT_EQ(ArtOf(back->DefaultEye()), "chapter1/McBackSnotEye");
    EXPECT_EQ(ArtOf(back->DefaultEyeBall()), "chapter1/McBackSnotEyeBall");
    EXPECT_EQ(back->ViewRadius(), 30);
    auto fly = Node::Create<FlyEye>(&game, true, Vector2{});
    EXPECT_EQ(fly->ViewRadius(), 4);
    EXPECT_EQ(fly->DefaultEyeBall()->ScaleVec(), (Vector2{1.5f, 1.5f}));
    auto flower = Node::Create<FlowerEye>(&game, true, Vector2{});
    EXPECT_EQ(flower->ViewRadius(), 7);
    auto planet = Node::Create<PlanetEye>(nullptr, true, Vector2{});
    EXPECT_EQ(ArtOf(planet->DefaultEye()), "planets/McPlanetEye");
    EXPECT_EQ(ArtOf(planet->DefaultEyeBall()), "planets/McPlanet1EyeBall");
    EXPECT_EQ(planet->DefaultEyeBall()->ScaleVec(), (Vector2{1.15f, 1.15f}));
    EXPECT_EQ(planet->ViewRadius(), 25);
    EXPECT_EQ(planet->Animations()[0].EyeName, "McPlanetEyeBlink");
    auto tip = Node::Create<PlanetSnotEye>(nullptr, true, Vector2{});
    EXPECT_EQ(ArtOf(tip->DefaultEye()), "common/McEyeMonster");
    EXPECT_EQ(ArtOf(tip->DefaultEyeBall()), "common/McEyeBallMonster");
    EXPECT_EQ(tip->ViewRadius(), 7);
    EXPECT_EQ(tip->Animations()[0].EyeName, "McEyeBlinkMonster");
    // An owner's eyeball step holds for the monster eyes, not for the planet's.
    for (MonsterEye* any : {static_cast<MonsterEye*>(back.get()), static_cast<MonsterEye*>(planet.get()),
                            static_cast<MonsterEye*>(tip.get())}) {
        any->SetEyeBallStep(1.5f);
    }
    EXPECT_EQ(back->EyeStep(), 1.5f);
    EXPECT_EQ(planet->EyeStep(), 0.25f);
    EXPECT_EQ(tip->EyeStep(), 0.25f);
}

// A planet eye in the menu has no play screen: 0.1 s after it is made it looks at a point of its
// own, on a line through the origin turned -60 to -30 degrees, up to 10 units out, which drifts
// back along that line at up to 2 units a second; its eyeball steps 0.25 units per update.
TEST_F(MonsterEyeTest, APlanetEyeLooksAroundOnItsOwn) {
    for (int seed = 0; seed < 20; ++seed) {
        SCOPED_TRACE(seed);
        Pelmora2D::Maths::SetRandom(Pelmora2D::Random(seed));
        auto eye = Node::Create<PlanetEye>(nullptr, true, Vector2{});
        eye->SetEyeBallStep(1.5f);
        Run(*eye, 6);
        ASSERT_EQ(eye->OverrideTarget(), eye.get());
        EXPECT_EQ(eye->EyePosition(), (Vector2{0, 0}));
        const Vector2 point = eye->PositionVec();
        const Vector2 velocity = eye->LookVelocity();
        EXPECT_LE(point.Length(), 10.0001f);
        EXPECT_LE(velocity.Length(), 2.0001f);
        const float direction = std::atan2(-velocity.Y, -velocity.X);  // the line's angle
        if (velocity.Length() > 1e-3f) {
            EXPECT_GE(direction, -1.0471976f - 1e-4f);
            EXPECT_LE(direction, -0.5235988f + 1e-4f);
        }
        const Vector2 ball = eye->EyeBallClip()->Position();
        EXPECT_LE(ball.Length(), 6 * 0.25f + 1e-5f);
        Run(*eye, 60);
        EXPECT_NEAR((eye->PositionVec() - point - velocity).Length(), 0, 1e-3f);
        EXPECT_LE(eye->EyeBallClip()->Position().Length(), 66 * 0.25f + 1e-4f);
    }
}

// A flower's eye moves whole, twice as far as its eyeball, around the place its owner gave it.
TEST_F(MonsterEyeTest, TheFlowerEyeMovesTwiceAsFarAsItsEyeBall) {
    VelvaneGame& game = Load({});
    PointProvider target({30, 6});
    game.AddPositionProvider({&target, 5});
    auto eye = Node::Create<FlowerEye>(&game, true, Vector2{});
    game.LevelLayer()->AddChild(eye, 0);
    eye->SetPosition({150, 180});
    EXPECT_EQ(eye->BasePosition(), (Vector2{150, 180}));
    Run(*eye, 10);
    const Vector2 ball = eye->EyeBallClip()->Position();
    EXPECT_GT(ball.X, 0);
    EXPECT_EQ(eye->Position(), (Vector2{150, 180}) + ball * 2.0f);
    EXPECT_EQ(eye->BasePosition(), (Vector2{150, 180}));
}

// The eye is a position listener from its making until it is disposed; an eye that outlives its
// play screen goes quietly.
TEST_F(MonsterEyeTest, EyesLeaveThePositionListenersWhenTheyGo) {
    VelvaneGame& game = Load({});
    const std::size_t before = game.PositionListeners().size();
    auto eye = Node::Create<MonsterEye>(&game, true, Vector2{});
    {
        auto other = Node::Create<FlyEye>(&game, true, Vector2{});
        EXPECT_EQ(game.PositionListeners().size(), before + 2);
    }
    EXPECT_EQ(game.PositionListeners().size(), before + 1);
    eye->Dispose();
    EXPECT_EQ(game.PositionListeners().size(), before);

    auto survivor = Node::Create<MonsterEye>(&Load({}), true, Vector2{});
    harness.LoadFile(
        (std::filesystem::path(::Velvane::Testing::BuiltContentFolder()) / "Assets/Content/Levels/16X9/level1iPhone.xml")
            .string());
    survivor.reset();
}

// An eye of a level that is not on the stage (taken off with its owner's view, or not put there
// yet) has no place to measure: it keeps its last position and still looks from there.
TEST_F(MonsterEyeTest, AnEyeOffTheStageLooksFromItsLastPlace) {
    VelvaneGame& game = Load({});
    PointProvider target({4, 5});
    game.AddPositionProvider({&target, 5});
    auto eye = Node::Create<MonsterEye>(&game, true, Vector2{1, 1});
    ASSERT_NO_THROW(Run(*eye, 8));
    EXPECT_EQ(eye->EyePosition(), (Vector2{1, 1}));
    EXPECT_NEAR(eye->LookAngle(), std::atan2(4.0f, 3.0f), 1e-5f);
    game.LevelLayer()->AddChild(eye, 0);
    eye->SetPosition({60, 30});
    Run(*eye, 1);
    EXPECT_NEAR(eye->EyePosition().X, 2, 1e-4f);
    EXPECT_NEAR(eye->EyePosition().Y, 1, 1e-4f);
    eye->RemoveFromParent();
    Run(*eye, 1);
    EXPECT_NEAR(eye->EyePosition().X, 2, 1e-4f);
}

}  // namespace
}  // namespace Velvane::Gameplay
