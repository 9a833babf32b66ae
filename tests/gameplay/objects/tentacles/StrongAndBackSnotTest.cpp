#include <box2d/b2_body.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/input/Touch.h"
#include "engine/sound/SoundManager.h"
#include "engine/util/Maths.h"
#include "engine/util/Random.h"
#include "gameplay/objects/BackSnotEye.h"
#include "gameplay/objects/balloon/BaloonBodyClip.h"
#include "gameplay/objects/strips/BackSnotSprite.h"
#include "gameplay/objects/strips/TextureSnotSprite.h"
#include "gameplay/objects/tentacles/BackSnotBodyClip.h"
#include "gameplay/objects/tentacles/SnotEye.h"
#include "gameplay/objects/tentacles/StrongSnotBodyClip.h"
#include "tests/gameplay/objects/HeroContactTesting.h"
#include "tests/gameplay/objects/balloon/BalloonTesting.h"
#include "tests/gameplay/objects/tentacles/TentacleFixture.h"
#include "tests/support/RecordingAudio.h"

namespace Velvane::Gameplay {
namespace {

using Testing::TentacleFixture;

class StrongSnotTest : public TentacleFixture {
protected:
    static std::shared_ptr<Hashtable> Strong(Vector2 start, Vector2 end) {
        return Rope("strongSnot", "StrongSnotBodyClip", start, end);
    }

    // Holds the hero at the point (metres) through the next frames.
    void HoldHeroAt(Vector2 at, int frames) {
        for (int i = 0; i < frames; ++i) {
            HeroOf().Body().SetTransform(at, 0);
            HeroOf().Body().SetLinearVelocity(Vector2());
            harness.Step();
        }
    }

    bool LinkTo(int finger, SnotBodyClip& tentacle, Vector2 at) {
        harness.TouchDown(finger, tentacle.Body().Position());
        harness.Step();
        for (int i = 0; i < 20 && !tentacle.IsLinked(); ++i) {
            harness.TouchMove(finger, at);
            HoldHeroAt(at, 1);
        }
        harness.TouchUp(finger);
        harness.Step();
        return tentacle.IsLinked();
    }

    // The long strong tentacle (span 7.33 m: limit 9.17 m, a quarter longer; break length 14.67 m)
    // linked alone to a balloon, which is then made static where it was linked.
    StrongSnotBodyClip& LinkedToABalloon() {
        LoadHero(OnFloor(4), {Strong({16, 12}, {16, 4}), Testing::BalloonItem({19, 6})});
        auto& balloon = Testing::ClipOf<BaloonBodyClip>(Builder(), "balloon");
        EXPECT_TRUE(StepUntil([&] { return balloon.Body().Type() == b2_dynamicBody; }, 200));
        StrongSnotBodyClip& strong = *ClipsOf<StrongSnotBodyClip>().front();
        const Vector2 at(17, 6);
        harness.TouchDown(1, strong.Body().Position());
        harness.Step();
        for (int i = 0; i < 20 && !strong.IsLinked(); ++i) {
            harness.TouchMove(1, at);
            balloon.Body().SetTransform(at, 0);
            balloon.Body().SetLinearVelocity(Vector2());
            harness.Step();
        }
        harness.TouchUp(1);
        harness.Step();
        EXPECT_EQ(strong.Linked(), &balloon);
        EXPECT_EQ(HeroOf().LinkCount(), 0);
        balloon.Body().SetType(b2_staticBody);
        return strong;
    }
};

TEST_F(StrongSnotTest, LimitsFollowTheSpanAndTheLookChoosesTexture) {
    LoadHero(OnFloor(4), {Strong({10, 10}, {10, 8}), Strong({16, 12}, {16, 4})});
    auto strong = ClipsOf<StrongSnotBodyClip>();
    ASSERT_EQ(strong.size(), 2u);
    struct Case {
        float span;
        float limit;
    } cases[] = {{strong[0]->InitialSpan(), strong[0]->InitialSpan() + 1},
                 {strong[1]->InitialSpan(), 1.25f * strong[1]->InitialSpan()}};
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_FLOAT_EQ(strong[i]->StretchLimit(), cases[i].limit);
        EXPECT_FLOAT_EQ(strong[i]->BreakLength(), 2 * cases[i].span);
        EXPECT_EQ(strong[i]->Tint(), 255);
    }
    EXPECT_NEAR(strong[1]->InitialSpan(), 8.0f * 11 / 12, 1e-4f) << "twelve parts; span from the first";
    EXPECT_EQ(typeid(*strong[0]->Sprite()), typeid(TextureSnotSprite));
    EXPECT_FLOAT_EQ(strong[0]->NeckWidth(), 10.0f / 30.0f);
    EXPECT_EQ(strong[0]->BaseEndClipName(), "McStrongSnotEnd");
    EXPECT_EQ(strong[0]->BaseClipName(), "McSnotStart");
    EXPECT_EQ(strong[0]->Highlight(), nullptr);
    EXPECT_EQ(strong[0]->Tail(), nullptr);
}

TEST_F(StrongSnotTest, ADragPullsThePartsAlongBehindTheTip) {
    LoadHero(OnFloor(4), {Strong({16, 12}, {16, 8})});
    harness.Step(30);
    StrongSnotBodyClip& strong = *ClipsOf<StrongSnotBodyClip>().front();
    // Each part is kept within 1.2 part lengths of its neighbour toward the tip.
    const float slack = 1.2f * strong.Snot().Metrics().PartLength;
    harness.TouchDown(1, strong.Body().Position());
    harness.Step();
    harness.TouchMove(1, {20, 9});
    harness.Step();
    // The tip leapt half way to the finger: the part beside it was drawn to exactly its slack.
    const auto& parts = strong.Snot().Parts();
    EXPECT_NEAR(Distance(parts[parts.size() - 2].Position(), strong.Body().Position()), slack, 1e-4f);
    harness.Step(9);
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        EXPECT_LE(Distance(parts[i].Position(), parts[i + 1].Position()), slack + 1e-3f) << i;
    }
    harness.TouchUp(1);
    harness.Step();
}

TEST_F(StrongSnotTest, StretchedItReddensAndPastItsBreakLengthItLetsGo) {
    LoadHero(OnFloor(10), {Strong({10, 9}, {10, 7}), Tentacle({14, 10}, {14, 8})});
    harness.Step(FramesUntilPlaying);
    StrongSnotBodyClip& strong = *ClipsOf<StrongSnotBodyClip>().front();
    SnotBodyClip* plain = ClipsOf<SnotBodyClip>().back();
    ASSERT_NE(plain, &strong);
    // Held by both, the strong one may let go.
    ASSERT_TRUE(LinkTo(1, strong, {10, 6}));
    ASSERT_TRUE(LinkTo(2, *plain, {10, 5.6f}));
    ASSERT_TRUE(strong.IsLinked());
    EXPECT_TRUE(strong.CanRelease());
    // Stretched a little: the tint heads for 255 - 200 x the stretch over the span, by 20 an update.
    HoldHeroAt({10, 5.4f}, 30);
    ASSERT_TRUE(strong.IsLinked());
    const float span = strong.Span();
    ASSERT_GT(span, strong.InitialSpan());
    ASSERT_LT(span, strong.StretchLimit());
    EXPECT_NEAR(strong.Tint(), 255 - 200 * (span - strong.InitialSpan()) / strong.InitialSpan(), 2.0f);
    EXPECT_EQ(strong.OverStretchTime(), 0);
    auto* band = dynamic_cast<TextureSnotSprite*>(strong.Sprite().get());
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->TextureColor().R(), 255);
    EXPECT_EQ(band->TextureColor().G(), static_cast<int>(strong.Tint()));
    // Far away: it lets go; the other tentacle keeps the hero.
    HoldHeroAt({10, 2.0f}, 3);
    EXPECT_FALSE(strong.IsLinked());
    EXPECT_EQ(HeroOf().LinkCount(), 1);
    harness.Step(20);
    EXPECT_EQ(strong.Tint(), 255) << "white again";
}

TEST_F(StrongSnotTest, AloneOnAnAirborneHeroItNeverLetsGoButASecondTentacleMakesItReleasable) {
    LoadHero(OnFloor(10), {Strong({10, 9}, {10, 7}), Tentacle({14, 10}, {14, 8})});
    harness.Step(FramesUntilPlaying);
    StrongSnotBodyClip& strong = *ClipsOf<StrongSnotBodyClip>().front();
    const Vector2 air(10, 6);
    ASSERT_TRUE(LinkTo(1, strong, air));
    // Far below: stretched beyond twice its span, in the air.
    HoldHeroAt({10, 2.5f}, 60);
    EXPECT_FALSE(strong.CanRelease());
    EXPECT_TRUE(strong.IsLinked());
    EXPECT_EQ(strong.Tint(), 255);

    SnotBodyClip* plain = nullptr;
    for (SnotBodyClip* clip : ClipsOf<SnotBodyClip>()) {
        if (clip != &strong) {
            plain = clip;
        }
    }
    ASSERT_NE(plain, nullptr);
    ASSERT_TRUE(LinkTo(2, *plain, {10, 2.5f}));
    EXPECT_EQ(HeroOf().LinkCount() >= 1, true);
    HoldHeroAt({10, 2.5f}, 3);
    EXPECT_FALSE(strong.IsLinked()) << "held by another too, it lets go at once past its break length";
}

// Held past its stretch limit (but short of its break length), it lets go once that has lasted
// more than 0.6 s in a row; a few frames back within the limit start the count again. The hero is
// pinned (static) where the test puts it, so the long rope keeps one stretch frame after frame.
TEST_F(StrongSnotTest, PastItsStretchLimitItLetsGoAfterSixTenthsOfASecondInARow) {
    struct Case {
        const char* what;
        int firstFrames;   // over the limit
        int slackFrames;   // then within it
        int secondFrames;  // then over it again
        bool released;
    };
    const Case cases[] = {
        {"0.5 s over the limit", 30, 0, 0, false},
        {"0.7 s over the limit", 42, 0, 0, true},
        {"0.5 s, back within it, 0.5 s again", 30, 3, 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadHero(OnFloor(16), {Strong({16, 12}, {16, 4}), Tentacle({19, 6}, {19, 4})});
        harness.Step(FramesUntilPlaying);
        StrongSnotBodyClip& strong = *ClipsOf<StrongSnotBodyClip>().front();
        SnotBodyClip* plain = ClipsOf<SnotBodyClip>().back();
        // Held by both, the strong one may let go.
        ASSERT_TRUE(LinkTo(1, strong, {16, 3}));
        ASSERT_TRUE(LinkTo(2, *plain, {16, 2.8f}));
        const Vector2 first = strong.Snot().Parts().front().Position();
        HeroOf().Body().SetType(b2_staticBody);
        auto pin = [this](Vector2 at, int frames) {
            for (int i = 0; i < frames; ++i) {
                HeroOf().Body().SetTransform(at, 0);
                harness.Step();
            }
        };
        const Vector2 over = first - Vector2(0, 10);
        const Vector2 within = first - Vector2(0, 8.5f);

        pin(over, c.firstFrames);
        if (c.slackFrames > 0) {
            ASSERT_TRUE(strong.IsLinked());
            EXPECT_GT(strong.OverStretchTime(), 0.45f);
            pin(within, c.slackFrames);
            ASSERT_LT(strong.Span(), strong.StretchLimit());
            EXPECT_EQ(strong.OverStretchTime(), 0) << "the count starts again";
            pin(over, c.secondFrames);
        }
        EXPECT_EQ(strong.IsLinked(), !c.released);
        if (!c.released) {
            EXPECT_GT(strong.Span(), strong.StretchLimit());
            EXPECT_LT(strong.Span(), strong.BreakLength());
            EXPECT_GT(strong.OverStretchTime(), 0.45f);
            EXPECT_LE(strong.OverStretchTime(), 0.6f);
        }
    }
}

// A span of exactly the limit is not over the limit: the tentacle stays linked, its count of
// seconds over the limit stays 0, and it only reddens part way, 200 off the white 255 for each
// span's worth of stretch: 205 at a quarter. The tip and the first part are placed by hand and the
// tentacle is updated without a physics step in between, so the span stays exactly the limit.
TEST_F(StrongSnotTest, ExactlyAtItsStretchLimitItIsNotOverStretched) {
    StrongSnotBodyClip& strong = LinkedToABalloon();
    ASSERT_TRUE(strong.CanRelease()) << "a balloon may always be let go";
    const float limit = strong.StretchLimit();
    ASSERT_FLOAT_EQ(limit, 1.25f * strong.InitialSpan());
    strong.Snot().Parts().front().SetTransform({2 * limit, 9}, 0);
    strong.Body().SetTransform({limit, 9}, 0);
    ASSERT_EQ(strong.Span(), limit);
    // The tint moves 20 an update.
    const float before = strong.Tint();
    ASSERT_GT(before, 245.0f);
    for (int frame = 0; frame < 60; ++frame) {
        strong.Update(1.0f / 60);
        ASSERT_TRUE(strong.IsLinked()) << frame;
        ASSERT_EQ(strong.OverStretchTime(), 0) << frame;
        ASSERT_FLOAT_EQ(strong.Tint(), std::max(205.0f, before - 20.0f * static_cast<float>(frame + 1)))
            << frame;
    }
    EXPECT_FLOAT_EQ(strong.Tint(), 205);
}

// Alone on a balloon it lets go once it has been past its limit for more than 0.6 s.
TEST_F(StrongSnotTest, AloneOnABalloonItLetsGoAfterSixTenthsOfASecondPastItsLimit) {
    struct Case {
        const char* what;
        int frames;
        bool released;
    };
    const Case cases[] = {
        {"0.5 s past the limit", 30, false},
        {"0.7 s past the limit", 42, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StrongSnotBodyClip& strong = LinkedToABalloon();
        BodyHandle balloon = Testing::ClipOf<BaloonBodyClip>(Builder(), "balloon").Body();
        const Vector2 over = strong.Snot().Parts().front().Position() - Vector2(0, 10);
        for (int i = 0; i < c.frames; ++i) {
            balloon.SetTransform(over, 0);
            harness.Step();
            if (i == 0) {
                ASSERT_GT(strong.Span(), strong.StretchLimit());
                ASSERT_LT(strong.Span(), strong.BreakLength());
            }
        }
        EXPECT_EQ(strong.IsLinked(), !c.released);
    }
}

// Alone on a hero that stands on the ground it may let go, where it would hold an airborne one.
// The rope hangs slack over the hero resting on the floor; then its tip is put past twice its span
// from the first part by hand and the tentacle updated before any physics step pulls it back.
TEST_F(StrongSnotTest, AloneOnAHeroOnTheGroundItLetsGo) {
    LoadHero(OnFloor(12), {Strong({10, 4.5f}, {10, 1.5f})});
    harness.Step(FramesUntilPlaying);
    StrongSnotBodyClip& strong = *ClipsOf<StrongSnotBodyClip>().front();
    ASSERT_TRUE(LinkTo(1, strong, OnFloor(10)));
    harness.Step(30);
    ASSERT_TRUE(strong.IsLinked());
    ASSERT_EQ(HeroOf().LinkCount(), 1);
    ASSERT_TRUE(HeroOf().OnGround());
    const Vector2 first = strong.Snot().Parts().front().Position();
    strong.Body().SetTransform(first - Vector2(0, strong.BreakLength() + 0.5f), 0);
    strong.Update(1.0f / 60);
    EXPECT_FALSE(strong.IsLinked());
    EXPECT_EQ(HeroOf().LinkCount(), 0);
}

class BackSnotTest : public TentacleFixture {
protected:
    static std::shared_ptr<Hashtable> Back(Vector2 start, Vector2 end,
                                           const std::string& rotationOffset = "0") {
        auto config = Config(
            {{"type", "backSnot"}, {"clipType", "BackSnotBodyClip"}, {"rotationOffset", rotationOffset}});
        config->Set("scale", Vector2(2.048f, 2.048f));
        auto item = Item(config, start);
        item->Set("start", start);
        item->Set("end", end);
        return item;
    }
};

TEST_F(BackSnotTest, ABackgroundTentacleSitsBehindWithItsEyeAtTheTip) {
    LoadHero(OnFloor(4), {Back({16, 12}, {17, 8})});
    BackSnotBodyClip& back = *ClipsOf<BackSnotBodyClip>().front();
    EXPECT_EQ(back.Container()->Layer(), -9);
    ASSERT_NE(back.TipEye(), nullptr);
    EXPECT_TRUE(back.TipEye()->Open());
    EXPECT_FLOAT_EQ(back.TipEye()->EyeBallStep(), 1.5f);
    EXPECT_FLOAT_EQ(back.TipEye()->ScaleX(), 0.2f);
    EXPECT_FLOAT_EQ(back.StartClip()->ScaleX(), 0.2f);
    EXPECT_EQ(ArtOf(back.StartClip()), ArtOf(back.EndClip()));
    EXPECT_EQ(typeid(*back.Sprite()), typeid(BackSnotSprite));
    EXPECT_FLOAT_EQ(back.Sprite()->StartWidth(), 9 * 2.048f / 30);
    EXPECT_FLOAT_EQ(back.Sprite()->NeckWidth(), 4 * 2.048f / 30);
    EXPECT_FLOAT_EQ(back.Sprite()->BorderWidth(), 10);
    EXPECT_EQ(back.EyeBody(), back.Body());
    harness.Step(5);
    EXPECT_EQ(back.TipEye()->Position(), Box2DConfig::ToDesignUnits(back.Body().Position()));
}

TEST_F(BackSnotTest, TheItemsTurnDecidesWhetherItHangsOrFloats) {
    struct Case {
        const char* rotation;
        bool floats;
    } cases[] = {{"0", false}, {"-45", false}, {"90", true}, {"180", true}, {"-90", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        LoadHero(OnFloor(4), {Back({16, 12}, {17, 8}, c.rotation)});
        harness.Step(2);
        BackSnotBodyClip& back = *ClipsOf<BackSnotBodyClip>().front();
        ASSERT_TRUE(back.FloatingDecided());
        EXPECT_EQ(back.Floating(), c.floats);
        EXPECT_FLOAT_EQ(back.Snot().Parts().front().GravityScale(), c.floats ? 0.0f : 1.0f);
        EXPECT_FLOAT_EQ(back.Body().GravityScale(), c.floats ? 0.2f : 0.0f);
    }
}

TEST_F(BackSnotTest, ATouchMakesItFlinchButGoesOnToTheObjectUnderIt) {
    // A grabbable tentacle's root eye (priority -10) lies under the background tentacle's tip.
    LoadHero(OnFloor(4), {Back({16, 12}, {16, 8}), Tentacle({16.2f, 8}, {19, 6})});
    harness.Step(20);
    BackSnotBodyClip& back = *ClipsOf<BackSnotBodyClip>().front();
    SnotBodyClip& plain = *ClipsOf<SnotBodyClip>().front();
    const Vector2 velocityBefore = back.Body().LinearVelocity();
    const Vector2 at = (back.Body().Position() + plain.Snot().RootBody().Position()) * 0.5f;
    harness.TouchDown(1, at);
    harness.Step();
    EXPECT_TRUE(plain.RootEye()->Pressed()) << "the background tentacle never takes the touch";
    EXPECT_FALSE(back.Body().LinearVelocity() == velocityBefore);
    EXPECT_NE(back.TipEye()->PositionProvider(), nullptr);
    harness.TouchUp(1);
    harness.Step();
}

// A touch on the background tentacle nudges its tip toward the root by an impulse of 0.7 and plays
// "newClip" or "newClip1" at 0.3 + 0.2 r; when the next draw falls below one half, the eye's
// "backgroundEyeHit0" follows at 0.3 + 0.2 r. The shared generator is seeded so that the draws are
// known: one seed whose second draw lies just below one half, one whose second draw lies just above.
TEST_F(BackSnotTest, ATouchNudgesTheTipTowardItsRootAndSoundsTheEyeOnHalfTheDraws) {
    auto seedWhere = [](bool below) {
        for (int seed = 1;; ++seed) {
            Pelmora2D::Random draws(seed);
            draws.NextDouble();
            const double second = draws.NextDouble();
            if (below ? second >= 0.45 && second < 0.5 : second >= 0.5 && second < 0.55) {
                return seed;
            }
        }
    };
    for (bool eyeHit : {true, false}) {
        SCOPED_TRACE(eyeHit ? "a draw below one half" : "a draw of one half or more");
        LoadHero(OnFloor(4), {Back({16, 12}, {16, 8})});
        harness.Step(20);
        BackSnotBodyClip& back = *ClipsOf<BackSnotBodyClip>().front();
        Velvane::Testing::RecordingAudio audio;
        Pelmora2D::Sound::SoundManager::SetBackend(&audio);
        const int seed = seedWhere(eyeHit);
        Pelmora2D::Maths::SetRandom(Pelmora2D::Random(seed));
        Pelmora2D::Random same(seed);
        const BodyHandle tip = back.Body();
        const Vector2 toRoot = (back.Snot().AnchorWorldPoint() - tip.Position()).Normalized();
        const Vector2 before = tip.LinearVelocity();
        Pelmora2D::Input::Touch touch;
        const bool taken = back.TouchBegan(touch);
        Pelmora2D::Sound::SoundManager::SetBackend(nullptr);
        EXPECT_FALSE(taken);
        const Vector2 nudge = (tip.LinearVelocity() - before) * tip.Mass();
        EXPECT_NEAR(nudge.X, 0.7f * toRoot.X, 1e-4f);
        EXPECT_NEAR(nudge.Y, 0.7f * toRoot.Y, 1e-4f);
        const std::vector<std::string> names = audio.SoundNames();
        ASSERT_EQ(names.size(), eyeHit ? 2u : 1u);
        EXPECT_TRUE(names[0] == "newClip" || names[0] == "newClip1") << names[0];
        EXPECT_FLOAT_EQ(audio.Sounds[0].Volume, 0.3f + 0.2f * static_cast<float>(same.NextDouble()));
        same.NextDouble();
        if (eyeHit) {
            EXPECT_EQ(names[1], "backgroundEyeHit0");
            EXPECT_FLOAT_EQ(audio.Sounds[1].Volume, 0.3f + 0.2f * static_cast<float>(same.NextDouble()));
        }
    }
}

}  // namespace
}  // namespace Velvane::Gameplay
