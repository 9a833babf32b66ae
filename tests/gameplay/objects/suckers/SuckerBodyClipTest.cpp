#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/sound/SoundManager.h"
#include "engine/util/Exceptions.h"
#include "engine/util/VectorUtil.h"
#include "engine/visual/MovieClip.h"
#include "gameplay/objects/MonsterEye.h"
#include "gameplay/objects/suckers/SpringSuckerBodyClip.h"
#include "gameplay/objects/suckers/SuckerBodyClip.h"
#include "gameplay/objects/suckers/SuckerNeckSprite.h"
#include "gameplay/physics/PhysicsContact.h"
#include "tests/gameplay/hero/HeroFixture.h"
#include "tests/gameplay/objects/HeroContactTesting.h"
#include "tests/gameplay/objects/suckers/SuckerTesting.h"
#include "tests/support/RecordingAudio.h"

namespace Velvane::Gameplay {
namespace {

using Testing::HeroFixture;

// Suckers of width 300 pixels: a reach of 5 m.
class SuckerBodyClipTest : public HeroFixture {
protected:
    static std::shared_ptr<Hashtable> Sucker(Vector2 position, const std::string& clipType = "SuckerBodyClip",
                                             bool presetBar = false, const std::string& id = "sucker") {
        return Testing::SuckerItem(position, clipType, presetBar, id);
    }

    template <class T = SuckerBodyClip>
    T& LoadSucker(Vector2 position = {16, 8}, const std::string& clipType = "SuckerBodyClip",
                  bool presetBar = false, Vector2 hero = {4, 6}) {
        LoadHero(hero, {Sucker(position, clipType, presetBar)});
        auto* sucker = dynamic_cast<T*>(Builder().ClipById("sucker"));
        EXPECT_NE(sucker, nullptr);
        return *sucker;
    }

    // A drag from one point to another (metres), released there.
    void Drag(Vector2 from, Vector2 to, int id = 1) {
        harness.TouchDown(id, from);
        harness.Step();
        harness.TouchMove(id, to);
        harness.Step();
        harness.TouchUp(id);
        harness.Step();
    }

    // The bodies of the world lying at the point (within a millimetre).
    int BodiesAt(Vector2 point) {
        int count = 0;
        for (const BodyHandle& body : Builder().World().Bodies()) {
            count += Vector2::Distance(body.Position(), point) < 1e-3f ? 1 : 0;
        }
        return count;
    }

    // Drags a bar 4 m long out of the base toward -x and lets its build's shiver die away.
    void SettleBarLeftOf(SuckerBodyClip& sucker, Vector2 base) {
        Drag(base, base + Vector2{-4, 0});
        ASSERT_TRUE(sucker.HasBar());
        harness.Step(120);
        ASSERT_LT(sucker.Neck()->Wobble().Current(), 0.0001f) << "the build's shiver is over";
    }

    // Where the bar's end is drawn now, from the base (pixels).
    static Vector2 DrawnEnd(const SuckerBodyClip& sucker) { return sucker.EndHighlight()->Parent()->Position(); }

    int built = 0;
    int removed = 0;
    void Count(SuckerBodyClip& sucker) {
        built = 0;
        removed = 0;
        sucker.BarBuiltEvent().AddListener([this] { ++built; });
        sucker.BarRemovedEvent().AddListener([this] { ++removed; });
    }

    // What a sucker's view draws, back to front: "ghost" (the drag preview), "neck", "eye", "end" (the
    // node of the bar's end) or the art of a sprite.
    static std::vector<std::string> DrawnParts(const SuckerBodyClip& sucker, const Pelmora2D::Visual::Node& node) {
        std::vector<std::string> parts;
        for (const auto& child : node.Children()) {
            if (child == sucker.Ghost()) {
                parts.emplace_back("ghost");
            } else if (child == sucker.Neck()) {
                parts.emplace_back("neck");
            } else if (child == sucker.Eye()) {
                parts.emplace_back("eye");
            } else if (child.get() == sucker.EndHighlight()->Parent()) {
                parts.emplace_back("end");
            } else if (dynamic_cast<const SuckerNeckSprite*>(child.get()) != nullptr) {
                parts.emplace_back("preview neck");
            } else {
                parts.push_back(ArtOf(child));
            }
        }
        return parts;
    }
};

TEST_F(SuckerBodyClipTest, ItReplacesItsItemBodyWithASmallStaticBase) {
    auto& sucker = LoadSucker();
    const BodyHandle& base = sucker.Body();
    EXPECT_EQ(base.Type(), b2_staticBody);
    ASSERT_EQ(base.Fixtures().size(), 1u);
    EXPECT_TRUE(base.Fixtures()[0].IsSensor());
    EXPECT_EQ(base.Fixtures()[0].Shape()->m_radius, 0.1f);
    EXPECT_EQ(base.Position(), Vector2(16, 8));
    EXPECT_EQ(BodiesAt(base.Position()), 1) << "the item's own body is gone";
    EXPECT_EQ(Builder().BodyById("sucker"), base);
    EXPECT_EQ(base.UserData(), &sucker);
    EXPECT_TRUE(sucker.Config().ContainsKey("noShadow"));
    EXPECT_FLOAT_EQ(sucker.MaxLength(), 5.0f);
    EXPECT_FALSE(sucker.Ghost()->Visible());
    EXPECT_FALSE(sucker.Eye()->Visible());
    EXPECT_FLOAT_EQ(sucker.Frame()->ScaleX(), 1.5f);
    EXPECT_NEAR(sucker.Frame()->OpacityFloat(), 80.0f / 255, 1e-4f) << "dim from the start";
    EXPECT_EQ(sucker.EndHighlight()->OpacityFloat(), 0.0f) << "unlit until a bar is built";
    EXPECT_EQ(ArtOf(sucker.Frame()), "common/McRoundDragFrameView");
    EXPECT_NE(dynamic_cast<TexturedSuckerNeck*>(sucker.Neck().get()), nullptr);
    EXPECT_FALSE(sucker.HasBar());
    // Back to front: the preview, the neck, the base's highlight and start art, the eye, then the
    // bar's end, whose highlight lies under the strong end art; the preview's end art lies over its
    // neck. The frame is drawn behind the view.
    EXPECT_EQ(DrawnParts(sucker, *sucker.Clip()),
              (std::vector<std::string>{"ghost", "neck", "chapter5/McSuckerHighlite", "common/McSuckerStart", "eye",
                                        "end"}));
    EXPECT_EQ(DrawnParts(sucker, *sucker.EndHighlight()->Parent()),
              (std::vector<std::string>{"chapter5/McSuckerHighlite", "chapter5/McSuckerBodyStrong"}));
    EXPECT_EQ(DrawnParts(sucker, *sucker.Ghost()),
              (std::vector<std::string>{"preview neck", "chapter5/McSuckerBodyStrong"}));
    const auto* previewNeck = dynamic_cast<const SuckerNeckSprite*>(sucker.Ghost()->Children()[0].get());
    ASSERT_NE(previewNeck, nullptr);
    EXPECT_EQ(previewNeck->NeckColor(), Pelmora2D::Graphics::Color(50, 50, 50));
    EXPECT_FLOAT_EQ(sucker.Ghost()->OpacityFloat(), 0.5f);
    EXPECT_LT(sucker.Frame()->Layer(), sucker.Clip()->Layer());
    EXPECT_EQ(sucker.Frame()->Parent(), sucker.Clip()->Parent());
}

TEST_F(SuckerBodyClipTest, ADragOutBuildsABarWithinReach) {
    struct Case {
        const char* Name;
        Vector2 Release;  // from the base
        bool Bar;
        Vector2 End;  // from the base
    };
    const Case cases[] = {
        {"at 3 m", {-3, 0}, true, {-3, 0}},
        {"at 3 m up to the left", {-2.4f, 1.8f}, true, {-2.4f, 1.8f}},
        {"beyond the reach", {0, -7}, true, {0, -5}},
        {"just beyond 1.5 m", {0, 1.6f}, true, {0, 1.6f}},
        {"exactly 1.5 m", {1.5f, 0}, false, {}},
        {"near the base", {0.5f, 0.5f}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto& sucker = LoadSucker();
        Count(sucker);
        const Vector2 base = sucker.Body().Position();
        harness.TouchDown(1, base);
        harness.Step();
        EXPECT_TRUE(sucker.Dragging());
        EXPECT_TRUE(sucker.Ghost()->Visible());
        harness.TouchMove(1, base + c.Release);
        harness.Step();
        harness.TouchUp(1);
        harness.Step();
        EXPECT_FALSE(sucker.Dragging());
        EXPECT_EQ(sucker.HasBar(), c.Bar);
        EXPECT_EQ(built, c.Bar ? 1 : 0);
        EXPECT_EQ(removed, 0) << "there was no bar to remove";
        if (!c.Bar) {
            EXPECT_FALSE(sucker.Ghost()->Visible());
            EXPECT_FALSE(sucker.EndBody());
            continue;
        }
        EXPECT_NEAR(Vector2::Distance(sucker.EndBody().Position(), base + c.End), 0, 1e-4f);
        EXPECT_NEAR(sucker.BarAngle(), Pelmora2D::VectorUtil::Atan2(c.End), 1e-5f);
        ASSERT_TRUE(sucker.BarFixture());
        // The solid bar lies along the line from the base to the end, where its neck is drawn.
        const Vector2 across = Vector2{-c.End.Y, c.End.X} / c.End.Length();
        for (const float f : {0.1f, 0.5f, 0.9f}) {
            EXPECT_TRUE(sucker.BarFixture().TestPoint(base + c.End * f)) << f;
            EXPECT_FALSE(sucker.BarFixture().TestPoint(base + c.End * f + across * 0.2f)) << f;
        }
        for (const FixtureHandle& fixture : sucker.Body().Fixtures()) {
            EXPECT_FALSE(fixture.IsSensor());
        }
        ASSERT_NE(sucker.EndClip(), nullptr);
        EXPECT_EQ(sucker.EndBody().UserData(), sucker.EndClip());
        EXPECT_TRUE(sucker.Eye()->Open());
        EXPECT_NEAR(sucker.EndOffset().Length(), c.End.Length() * 30, 1e-2f);
        // A new bar: the neck shivers lightly, the eye looks at its own sucker for 1.5 to 2.5 s,
        // and the drawn end swings out along the bar first, then comes to rest on the end.
        EXPECT_GT(sucker.Neck()->Wobble().Current(), 5.0f);
        EXPECT_EQ(sucker.Eye()->OverrideTarget(), static_cast<IVectorPositionProvider*>(&sucker));
        {
            auto* opening = dynamic_cast<Pelmora2D::Visual::MovieClip*>(sucker.Eye()->AnimatedClip().get());
            ASSERT_NE(opening, nullptr);
            const float first = opening->CurrentFrame();
            harness.Step(3);
            // It opens at its art's 30 frames a second, updated once a frame.
            EXPECT_FLOAT_EQ(opening->CurrentFrame() - first, 1.5f);
        }
        harness.Step(9);
        const Vector2 along = sucker.EndOffset() / sucker.EndOffset().Length();
        EXPECT_GT(Vector2::Dot(DrawnEnd(sucker) - sucker.EndOffset(), along), 0.5f);
        harness.Step(150);
        EXPECT_EQ(sucker.Eye()->OverrideTarget(), nullptr);
        EXPECT_NEAR(Vector2::Distance(DrawnEnd(sucker), sucker.EndOffset()), 0, 1e-3f);
    }
}

TEST_F(SuckerBodyClipTest, TheHeroRollsOnTheBar) {
    auto& sucker = LoadSucker({16, 6}, "SuckerBodyClip", false, {13.5f, 9});
    const Vector2 base = sucker.Body().Position();
    Drag(base, base + Vector2{-4, 0});
    ASSERT_TRUE(sucker.HasBar());
    harness.Step(180);
    // Held up by the bar, not fallen to the floor.
    EXPECT_GT(HeroOf().Body().Position().Y, 6.5f);
}

TEST_F(SuckerBodyClipTest, ARedragRebuildsAfterTheDelayAndANearReleaseRemovesTheBar) {
    auto& sucker = LoadSucker();
    Count(sucker);
    const Vector2 base = sucker.Body().Position();
    Drag(base, base + Vector2{-3, 0});
    ASSERT_TRUE(sucker.HasBar());
    const Vector2 end = sucker.EndBody().Position();

    // From the bar's end (the end clip takes the touch) to a new place: the old bar goes at once,
    // the new one comes 0.2 s later.
    Drag(end, base + Vector2{0, -3});
    EXPECT_FALSE(sucker.HasBar());
    EXPECT_TRUE(sucker.Busy());
    EXPECT_EQ(sucker.EndClip(), nullptr);
    Pelmora2D::Input::Touch late;
    late.Position = harness.LevelToCanvas(base);
    EXPECT_FALSE(sucker.TouchBegan(late)) << "refused while busy, left to other objects";
    harness.TouchDown(2, base);
    harness.Step();
    EXPECT_FALSE(sucker.Dragging());  // refused while busy
    harness.TouchUp(2);
    harness.Step(12);
    EXPECT_TRUE(sucker.HasBar());
    EXPECT_FALSE(sucker.Busy());
    EXPECT_EQ(built, 2);
    EXPECT_NEAR(Vector2::Distance(sucker.EndBody().Position(), base + Vector2{0, -3}), 0, 1e-4f);

    // From the end back to the base, once the new bar's shiver is over: the end clip's own touch
    // end takes it down.
    harness.Step(60);
    const Vector2 oldEnd = sucker.EndBody().Position();
    Drag(oldEnd, base + Vector2{0.2f, 0});
    EXPECT_FALSE(sucker.HasBar());
    EXPECT_FALSE(sucker.Busy());
    EXPECT_EQ(removed, 1);
    harness.Step(2);
    EXPECT_EQ(sucker.EndClip(), nullptr);
    EXPECT_EQ(sucker.Body().Fixtures().size(), 1u);
    EXPECT_TRUE(sucker.Body().Fixtures()[0].IsSensor());
    EXPECT_EQ(BodiesAt(oldEnd), 0) << "the end's body left the world";
    EXPECT_FALSE(sucker.Eye()->Open());
    // The drawn end goes home to the base with a shiver, and stays there.
    EXPECT_EQ(sucker.EndOffset(), Vector2());
    harness.Step(10);
    EXPECT_GT(DrawnEnd(sucker).Length(), 0.5f);
    harness.Step(60);
    EXPECT_NEAR(DrawnEnd(sucker).Length(), 0, 1e-3f);
}

TEST_F(SuckerBodyClipTest, ARestartDuringARebuildLeavesThePlainSuckerIdle) {
    auto& sucker = LoadSucker();
    const Vector2 base = sucker.Body().Position();
    Drag(base, base + Vector2{-3, 0});
    Drag(sucker.EndBody().Position(), base + Vector2{3, 0});
    ASSERT_TRUE(sucker.Busy());
    Game().SoftRestart();
    EXPECT_FALSE(sucker.Busy());
    EXPECT_FALSE(sucker.Ghost()->Visible());
    harness.Step(30);
    EXPECT_FALSE(sucker.HasBar());

    // A built bar is taken down by a restart too.
    Drag(base, base + Vector2{-3, 0});
    ASSERT_TRUE(sucker.HasBar());
    Game().SoftRestart();
    EXPECT_FALSE(sucker.HasBar());
    EXPECT_FALSE(sucker.Eye()->Visible());
}

TEST_F(SuckerBodyClipTest, ASecondDragIsRefused) {
    auto& sucker = LoadSucker();
    harness.TouchDown(1, sucker.Body().Position());
    harness.Step();
    ASSERT_TRUE(sucker.Dragging());
    // The touch checks keep a second finger away.
    harness.TouchDown(2, sucker.Body().Position() + Vector2{0.5f, 0});
    harness.Step();
    Pelmora2D::Input::Touch other;
    EXPECT_FALSE(sucker.TouchBegan(other));
    try {
        sucker.StartDrag(other);
        ADD_FAILURE() << "no failure";
    } catch (const Pelmora2D::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "already dragging");
    }
    harness.TouchUp(2);
    harness.TouchUp(1);
    harness.Step();

    // With a bar: a finger on the bar's end while another drags from the base is refused by the end.
    const Vector2 base = sucker.Body().Position();
    Drag(base, base + Vector2{-3, 0});
    ASSERT_TRUE(sucker.HasBar());
    harness.TouchDown(3, base);
    harness.Step();
    ASSERT_TRUE(sucker.Dragging());
    harness.TouchDown(4, sucker.EndBody().Position());
    harness.Step();
    EXPECT_FALSE(sucker.EndClip()->OwnsTouch());
    harness.TouchUp(4);
    harness.Step();
    EXPECT_TRUE(sucker.Dragging()) << "the first finger still drags";
}

TEST_F(SuckerBodyClipTest, TheSpringyBarBouncesTheHeroBack) {
    auto& sucker = LoadSucker<SpringSuckerBodyClip>({16, 5}, "SpringSuckerBodyClip", false, {14.5f, 12});
    int bounces = 0;
    sucker.BounceEvent().AddListener([&bounces] { ++bounces; });
    const Vector2 base = sucker.Body().Position();
    Drag(base, base + Vector2{-4, 0});
    ASSERT_TRUE(sucker.HasBar());
    EXPECT_EQ(typeid(*sucker.Neck()), typeid(SuckerNeckSprite));
    // The springy sucker's end art, on its bar and in its preview.
    EXPECT_EQ(DrawnParts(sucker, *sucker.EndHighlight()->Parent()),
              (std::vector<std::string>{"chapter5/McSuckerHighlite", "chapter5/McSuckerBody"}));
    EXPECT_EQ(DrawnParts(sucker, *sucker.Ghost()), (std::vector<std::string>{"preview neck", "chapter5/McSuckerBody"}));
    EXPECT_NEAR(sucker.BarAxis().X, -1, 1e-6f);
    EXPECT_NEAR(sucker.BarNormal().Y, -1, 1e-6f);
    HeroBodyClip& hero = HeroOf();
    ASSERT_TRUE(StepUntil([&] { return bounces > 0; }, 300));
    EXPECT_GT(hero.Body().LinearVelocity().Y, 0);
    EXPECT_GT(sucker.Neck()->Wobble().Current(), 0);
    harness.Step(20);
    EXPECT_GT(hero.Body().Position().Y, 5.5f);

    // A bar built anew after the bounce shivers lightly again.
    Drag(sucker.EndBody().Position(), base + Vector2{4, 0});
    ASSERT_TRUE(StepUntil([&] { return sucker.HasBar(); }, 30));
    EXPECT_GT(sucker.Neck()->Wobble().Current(), 5.0f);
    EXPECT_LE(sucker.Neck()->Wobble().Current(), 6.0f);
}

// One contact of the hero with a bar turned to (0.8, 0.6), whose normal is (-0.6, 0.8): the hero
// falling at (0, -3) meets it at -2.4 across and -1.8 along; the part across turns round at three
// quarters (1.8) and the part along stays, and a kick of 1 + 0.2 per tentacle on the hero pushes
// it away from the bar on its own side. The contact is handed over by hand, so nothing but the
// bounce changes the velocity.
TEST_F(SuckerBodyClipTest, TheSpringyBarMirrorsTheHerosVelocityAndKicksItAwayHarderPerTentacle) {
    const Vector2 axis(0.8f, 0.6f);
    const Vector2 normal(-0.6f, 0.8f);
    struct Case {
        const char* what;
        float side;  // +1 on the normal's side of the bar, -1 on the other
        int links;
        Vector2 mirrored;  // the velocity after the bounce, before the kick
        float kick;        // the kick's impulse
    };
    const Case cases[] = {
        {"above, no tentacle", 1, 0, {-2.52f, 0.36f}, 1.0f},
        {"above, one tentacle", 1, 1, {-2.52f, 0.36f}, 1.2f},
        {"above, three tentacles", 1, 3, {-2.52f, 0.36f}, 1.6f},
        {"below, one tentacle", -1, 1, {2.52f, -0.36f}, 1.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& sucker = LoadSucker<SpringSuckerBodyClip>({16, 8}, "SpringSuckerBodyClip", false, {4, 6});
        harness.Step(FramesUntilPlaying);
        const Vector2 base = sucker.Body().Position();
        Drag(base, base + axis * 4);
        ASSERT_TRUE(sucker.HasBar());
        ASSERT_NEAR(sucker.BarNormal().X, normal.X, 1e-6f);
        ASSERT_NEAR(sucker.BarNormal().Y, normal.Y, 1e-6f);
        // The hero sinks 0.5 m into the bar, 2.5 m along it.
        HeroBodyClip& hero = HeroOf();
        hero.Body().SetTransform(base + axis * 2.5f + normal * (0.3f * c.side), 0);
        hero.Body().SetLinearVelocity(Vector2());
        harness.Step();

        int bounces = 0;
        sucker.BounceEvent().AddListener([&bounces] { ++bounces; });
        hero.SetLinkCount(c.links);
        hero.Body().SetLinearVelocity(Vector2(0, -3) * c.side);
        ASSERT_TRUE(Testing::DeliverFirstContact(hero.Body(), [&](PhysicsContact& contact) {
            sucker.OnCollisionStartPoint(hero.Body(), contact);
        }));
        EXPECT_EQ(bounces, 1);
        const Vector2 expected = c.mirrored + normal * (c.side * c.kick / hero.Body().Mass());
        EXPECT_NEAR(hero.Body().LinearVelocity().X, expected.X, 1e-4f);
        EXPECT_NEAR(hero.Body().LinearVelocity().Y, expected.Y, 1e-4f);
    }
}

// Only the hero meeting the springy bar itself is bounced: not the hero touching the round base
// behind the bar, and not another body on the bar. Each is put sunk into the sucker and the world
// steps once (its own contact), then the contact is handed over by hand with the body moving: a
// body that is not bounced keeps its velocity.
TEST_F(SuckerBodyClipTest, OnlyTheHeroMeetingTheSpringyBarIsBounced) {
    struct Case {
        const char* what;
        bool hero;      // else a ball of 0.5 m
        Vector2 at;     // from the base of a bar 4 m long toward -x
        Vector2 speed;  // the body's velocity as it meets the sucker
        bool onBar;     // the contact is with the bar's fixture (else with the base's circle)
        bool bounced;
    };
    const Case cases[] = {
        {"the hero on the bar", true, {-2.5f, 0.3f}, {0, -3}, true, true},
        // Nearer the base than a plain sucker's hits count: the springy bar bounces all the same.
        {"the hero on the bar near the base", true, {-0.8f, 0.3f}, {0, -3}, true, true},
        // 0.05 into the base's circle of 0.1, clear of the bar's end.
        {"the hero at the round base behind the bar", true, {0.75f, 0}, {-1, 0}, false, false},
        {"a ball on the bar", false, {-2.5f, 0.3f}, {0, -3}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadHero({4, 6}, {Sucker({16, 8}, "SpringSuckerBodyClip"), Round("", "ball", {24, 1.5f}, 0.5f, true)});
        auto& sucker = Testing::ClipOf<SpringSuckerBodyClip>(Builder(), "sucker");
        harness.Step(FramesUntilPlaying);
        const Vector2 base = sucker.Body().Position();
        ASSERT_NO_FATAL_FAILURE(SettleBarLeftOf(sucker, base));
        int bounces = 0;
        sucker.BounceEvent().AddListener([&bounces] { ++bounces; });
        const BodyHandle body = c.hero ? HeroOf().Body() : Builder().BodyById("ball");
        ASSERT_TRUE(body);
        body.SetTransform(base + c.at, 0);
        body.SetLinearVelocity(Vector2());
        body.SetAwake(true);  // the ball slept on the floor
        harness.Step();
        body.SetLinearVelocity(c.speed);
        ASSERT_TRUE(Testing::DeliverFirstContact(body, [&](PhysicsContact& contact) {
            EXPECT_EQ(contact.FixtureA() == sucker.BarFixture() || contact.FixtureB() == sucker.BarFixture(), c.onBar);
            sucker.OnCollisionStartPoint(body, contact);
        }));
        EXPECT_EQ(bounces > 0, c.bounced);
        EXPECT_EQ(sucker.Neck()->Wobble().Current() > 0, c.bounced);
        if (!c.bounced) {
            EXPECT_EQ(body.LinearVelocity(), c.speed);
        }
    }
}

// A drag toward the screen's edges ends 30 screen pixels inside what the screen shows. The screen
// here is 1066.6666 design units wide: a level 960 pixels wide is drawn at 10/9 (the margin is 27
// level pixels, 0.9 m), one 1600 wide at 2/3 (45 pixels, 1.5 m). A level taller than the screen's
// shape shows less at its bottom: 60 level pixels (2 m) of a 960 x 600 level, 100 (3.3333333 m) of
// a 1600 x 1000 one.
TEST_F(SuckerBodyClipTest, ADragStopsThirtyScreenPixelsInsideWhatTheScreenShows) {
    struct Case {
        const char* what;
        const char* width;  // level pixels
        const char* height;
        float scale;   // the level layer's
        Vector2 base;  // metres
        Vector2 finger;
        Vector2 end;
    };
    const Case cases[] = {
        {"the left edge at 10/9", "960", "540", 10.0f / 9, {3, 8}, {0.1f, 8}, {0.9f, 8}},
        {"the left edge at 2/3", "1600", "900", 2.0f / 3, {4, 8}, {0.1f, 8}, {1.5f, 8}},
        {"the top right at 2/3", "1600", "900", 2.0f / 3, {49, 26}, {53.3f, 29.95f}, {51.833333f, 28.5f}},
        {"a taller level's bottom at 10/9", "960", "600", 10.0f / 9, {8, 6}, {8, 2.1f}, {8, 2.9f}},
        {"a taller level's bottom at 2/3", "1600", "1000", 2.0f / 3, {8, 9}, {8, 3.4f}, {8, 4.8333333f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto level = MakeLevel({Floor(), Hero(OnFloor(16)), Sucker(c.base)});
        level->LevelProperties->Set("Width", c.width);
        level->LevelProperties->Set("Height", c.height);
        harness.LoadLevel(*level, 0, 7);
        harness.Step();
        ASSERT_NEAR(Game().LevelLayer()->ScaleX(), c.scale, 1e-5f);
        auto& sucker = Testing::ClipOf<SuckerBodyClip>(Builder(), "sucker");
        Drag(c.base, c.finger);
        ASSERT_TRUE(sucker.HasBar());
        EXPECT_NEAR(sucker.EndBody().Position().X, c.end.X, 1e-4f);
        EXPECT_NEAR(sucker.EndBody().Position().Y, c.end.Y, 1e-4f);
    }
}

TEST_F(SuckerBodyClipTest, APresetBarStaysUntilTouchedAndComesBackAfterwards) {
    auto& sucker = LoadSucker<SpringSuckerBodyClip>({16, 8}, "SpringSuckerBodyClip", true);
    const Vector2 base = sucker.Body().Position();
    EXPECT_TRUE(sucker.AutoCreated());
    ASSERT_TRUE(sucker.HasBar());
    EXPECT_EQ(sucker.EndBody().Position(), (base - Vector2{5, 0}));
    Game().SoftRestart();
    EXPECT_TRUE(sucker.HasBar());
    EXPECT_EQ(sucker.EndBody().Position(), (base - Vector2{5, 0}));

    // Moved by the player, then restarted: the preset bar is back.
    Drag(sucker.EndBody().Position(), base + Vector2{0, 3});
    harness.Step(15);
    ASSERT_TRUE(sucker.Touched());
    ASSERT_NEAR(sucker.EndBody().Position().Y, base.Y + 3, 1e-4f);
    Game().SoftRestart();
    ASSERT_TRUE(sucker.HasBar());
    EXPECT_EQ(sucker.EndBody().Position(), (base - Vector2{5, 0}));

    // Restarted while a finger holds its end: the bar it has stays, one bar and one end, and the
    // finger's release builds it where it lets go.
    harness.TouchDown(1, sucker.EndBody().Position());
    harness.Step();
    ASSERT_TRUE(sucker.Dragging());
    Game().SoftRestart();
    EXPECT_TRUE(sucker.HasBar());
    EXPECT_EQ(sucker.Body().Fixtures().size(), 2u) << "the base and one bar";
    harness.TouchMove(1, base + Vector2{0, -3});
    harness.Step();
    harness.TouchUp(1);
    harness.Step(15);
    ASSERT_TRUE(sucker.HasBar());
    EXPECT_EQ(sucker.Body().Fixtures().size(), 2u);
    EXPECT_NEAR(sucker.EndBody().Position().Y, base.Y - 3, 1e-4f);

    // Moved by a drag from its base instead of its end: the preset bar comes back too.
    auto& again = LoadSucker<SpringSuckerBodyClip>({16, 8}, "SpringSuckerBodyClip", true);
    Drag(base, base + Vector2{0, 3});
    harness.Step(15);
    ASSERT_NEAR(again.EndBody().Position().Y, base.Y + 3, 1e-4f);
    Game().SoftRestart();
    ASSERT_TRUE(again.HasBar());
    EXPECT_EQ(again.EndBody().Position(), (base - Vector2{5, 0}));
}

// The touch radius is 2 m, measured from the base and, for a sucker that has a bar, also from the bar's end.
TEST_F(SuckerBodyClipTest, ATouchIsTakenWithinTwoMetresOfItsBaseOrOfTheBarsEnd) {
    struct Case {
        const char* what;
        bool bar;       // a bar 4 m long toward -x exists
        Vector2 touch;  // from the base
        bool taken;
        float distance;  // what the touch routing reads: to the base or the bar's end, the nearer
    };
    const Case cases[] = {
        {"1.9 m from the base", false, {0, -1.9f}, true, 1.9f},
        {"2.1 m from the base", false, {0, -2.1f}, false, 2.1f},
        {"1.9 m from the bar's end", true, {-4, -1.9f}, true, 1.9f},
        {"2.1 m from the bar's end", true, {-4, -2.1f}, false, 2.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& sucker = LoadSucker();
        const Vector2 base = sucker.Body().Position();
        if (c.bar) {
            Drag(base, base + Vector2{-4, 0});
            ASSERT_TRUE(sucker.HasBar());
        }
        Pelmora2D::Input::Touch touch;
        touch.Position = harness.LevelToCanvas(base + c.touch);
        EXPECT_NEAR(sucker.TouchDistance(base + c.touch), c.distance, 1e-4f);
        EXPECT_EQ(sucker.TouchBegan(touch), c.taken);
        EXPECT_EQ(sucker.Dragging(), c.taken);
        if (c.taken) {
            sucker.TouchEnd(touch);
        }
    }
}

// The sucker's sounds: "leapOn1" at full volume when a drag starts; "vysovuvannja" at 0.3 when the
// bar is built, then "leapOn1" at 0.5 0.15 s later; a hit of the hero on the bar more than
// 1.1666666 m from the base: "landing1" at 0.3 and a light shiver of the neck (6) on a plain
// sucker, "spring" at 0.4 and a strong one (9) on a springy one. A hit nearer the base does nothing.
TEST_F(SuckerBodyClipTest, ItsSoundsAndTheNecksShiver) {
    {
        SCOPED_TRACE("a drag and a bar");
        auto& sucker = LoadSucker();
        const Vector2 base = sucker.Body().Position();
        Velvane::Testing::RecordingAudio audio;
        Pelmora2D::Sound::SoundManager::SetBackend(&audio);
        harness.TouchDown(1, base);
        harness.Step();
        const std::vector<std::string> grab = audio.SoundNames();
        const float grabVolume = audio.Sounds.empty() ? 0 : audio.Sounds.front().Volume;
        audio.Sounds.clear();
        harness.TouchMove(1, base + Vector2{-3, 0});
        harness.Step();
        harness.TouchUp(1);
        harness.Step();
        const std::vector<Velvane::Testing::RecordingAudio::Playing> buildSounds = audio.Sounds;
        harness.Step(8);  // 0.133 s
        const std::size_t before = audio.Sounds.size();
        harness.Step(2);  // 0.167 s
        const std::vector<Velvane::Testing::RecordingAudio::Playing> joined = audio.Sounds;
        Pelmora2D::Sound::SoundManager::SetBackend(nullptr);
        EXPECT_EQ(grab, std::vector<std::string>{"leapOn1"});
        EXPECT_FLOAT_EQ(grabVolume, 1.0f);
        ASSERT_EQ(buildSounds.size(), 1u);
        EXPECT_EQ(buildSounds[0].Name(), "vysovuvannja");
        EXPECT_FLOAT_EQ(buildSounds[0].Volume, 0.3f);
        EXPECT_EQ(before, 1u) << "the join sound waits 0.15 s";
        ASSERT_EQ(joined.size(), 2u);
        EXPECT_EQ(joined[1].Name(), "leapOn1");
        EXPECT_FLOAT_EQ(joined[1].Volume, 0.5f);
    }
    struct Case {
        const char* what;
        const char* clipType;
        float along;  // metres from the base along the bar where the hero meets it
        std::vector<std::string> sounds;
        float volume;
        float shiver;
        float halfASecondLater;  // the shiver fades by 5 a second, a strong one by 4
    };
    // The springy sucker sounds its hit as a sucker does and again for its bounce.
    const Case cases[] = {
        {"a plain bar", "SuckerBodyClip", 2.5f, {"landing1"}, 0.3f, 6, 3.5f},
        {"a springy bar", "SpringSuckerBodyClip", 2.5f, {"spring", "spring"}, 0.4f, 9, 7},
        {"a plain bar near its base", "SuckerBodyClip", 0.8f, {}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& sucker = LoadSucker({16, 8}, c.clipType, false, {4, 6});
        harness.Step(FramesUntilPlaying);
        const Vector2 base = sucker.Body().Position();
        ASSERT_NO_FATAL_FAILURE(SettleBarLeftOf(sucker, base));
        HeroBodyClip& hero = HeroOf();
        hero.Body().SetTransform(base + Vector2{-c.along, 0.5f}, 0);
        hero.Body().SetLinearVelocity(Vector2());
        harness.Step();
        Velvane::Testing::RecordingAudio audio;
        Pelmora2D::Sound::SoundManager::SetBackend(&audio);
        const bool delivered = Testing::DeliverFirstContact(hero.Body(), [&](PhysicsContact& contact) {
            sucker.OnCollisionStartPoint(hero.Body(), contact);
        });
        Pelmora2D::Sound::SoundManager::SetBackend(nullptr);
        ASSERT_TRUE(delivered);
        EXPECT_FLOAT_EQ(sucker.Neck()->Wobble().Current(), c.shiver);
        EXPECT_EQ(audio.SoundNames(), c.sounds);
        for (const auto& sound : audio.Sounds) {
            EXPECT_FLOAT_EQ(sound.Volume, c.volume) << sound.Name();
        }
        // The hero taken away, so that no further hit starts the shiver again.
        hero.Body().SetTransform({4, 6}, 0);
        harness.Step(30);
        EXPECT_NEAR(sucker.Neck()->Wobble().Current(), c.halfASecondLater, 1e-3f);
    }
}

}  // namespace
}  // namespace Velvane::Gameplay
