#include <box2d/b2_body.h>
#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/visual/AlphaMaskedNode.h"
#include "tests/gameplay/hero/HeroFixture.h"

namespace Velvane::Gameplay {
namespace {

using Testing::Cue;
using Testing::HeroFixture;
using Testing::RecordedSounds;

class HeroEyeTest : public HeroFixture {
public:
    using HeroFixture::Game;
    using HeroFixture::StepUntil;

    // A sideways knock: the hero's velocity drops by 6 m/s across one update.
    void Knock(HeroBodyClip& hero) {
        hero.Body().SetLinearVelocity(hero.Body().LinearVelocity() - Vector2(6, 0));
        harness.Step();
    }
};

// The dark eye of the black and white looks and chapter index 6 takes the "Black" names; its hit
// eyeball has a white and a chapter-6 variant; the plain eye keeps the names.
TEST_F(HeroEyeTest, EachLookNamesItsEyeArtAndCutsTheDarkEyeball) {
    struct Case {
        int chapter;
        const char* hit;
        const char* smile;
        bool dark;
    };
    const Case cases[] = {
        {0, "McEyeBallHit", "McEyeSmile", false},
        {1, "McEyeBallHitBlack", "McEyeSmileBlack", true},
        {3, "McEyeBallHitWhite", "McEyeSmileBlack", true},
        {6, "McEyeBallHit_6", "McEyeSmileBlack", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chapter);
        HeroBodyClip& hero = LoadHero(OnFloor(10), {}, true, std::nullopt, c.chapter);
        const HeroEye& eye = *hero.Eye();
        EXPECT_EQ(eye.ProcessName("McEyeBallHit"), c.hit);
        EXPECT_EQ(eye.ProcessName("McEyeSmile"), c.smile);
        EXPECT_EQ(eye.MaskEyeBall(), c.dark);
        EXPECT_EQ(dynamic_cast<Pelmora2D::Visual::AlphaMaskedNode*>(eye.EyeBallContainer().get()) != nullptr,
                  c.dark);
        EXPECT_FLOAT_EQ(eye.ScaleX(), c.dark ? 1.0f : 1.07f);
        EXPECT_EQ(eye.ViewRadius(), 14.0f);
        EXPECT_EQ(hero.Tail() != nullptr, c.chapter != 1 && c.chapter != 6);
    }
}

// The hero's sound table: each animation's sounds, one of which plays at the animation's volume.
TEST_F(HeroEyeTest, EachAnimationHasItsSoundsAtItsVolume) {
    struct Row {
        const char* animation;
        std::vector<std::string> sounds;
        float volume;
    };
    const Row rows[] = {
        {"McEyeSmile", {"laugh0", "laugh1", "laughl3"}, 0.75f},
        {"McEyeWink", {"suspicious0", "suspicious1", "suspicious3"}, 0.75f},
        {"McEyeAngry", {"angry2"}, 0.75f},
        {"McEyeBlinkOneTime", {"clip0"}, 0.3f},
        {"McEyeBlink", {"clip1"}, 0.3f},
    };
    const auto table = HeroEye::SoundTable();
    ASSERT_EQ(table.size(), std::size(rows));
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(rows[i].animation);
        EXPECT_EQ(table[i].Animation, rows[i].animation);
        EXPECT_EQ(std::vector<std::string>(table[i].Sounds.begin(), table[i].Sounds.end()), rows[i].sounds);
        EXPECT_EQ(HeroEye::SoundVolume(table[i].Animation), rows[i].volume);
    }
}

// An animation that starts plays a sound of its eye clip's name, else of its eyeball clip's name.
TEST_F(HeroEyeTest, AnAnimationSoundsByItsEyeClipElseByItsEyeballClip) {
    const Cue wink{{"suspicious0", "suspicious1", "suspicious3"}, 0.75f};
    const Cue smile{{"laugh0", "laugh1", "laughl3"}, 0.75f};
    struct Case {
        std::optional<std::string> eye;
        std::optional<std::string> eyeBall;
        std::vector<Cue> cues;
    };
    const Case cases[] = {
        {"McEyeWink", std::nullopt, {wink}},  {std::nullopt, "McEyeBlink", {{{"clip1"}, 0.3f}}},
        {"McEyeOpen", "McEyeSmile", {smile}}, {"McEyeBlinkOneTime", "McEyeAngry", {{{"clip0"}, 0.3f}}},
        {"McEyeOpen", std::nullopt, {}},      {std::nullopt, "McEyeBallHit", {}},
    };
    RecordedSounds recorded;
    HeroEye& eye = *LoadHero(OnFloor(10)).Eye();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.eye.value_or("none") << ", " << c.eyeBall.value_or("none"));
        recorded.audio.Sounds.clear();
        eye.PlayAnimation({c.eye, c.eyeBall, false, false}, true);
        Testing::ExpectCues(recorded.audio.Sounds, c.cues);
    }
}

// An eye animation cut short by a death or a respawn ends there: in the next life the eye is at rest,
// takes a knock and plays its random animations again.
TEST_F(HeroEyeTest, AnAnimationCutShortByADeathOrARespawnLeavesTheNextLifesEyeAlive) {
    using Step = void (*)(HeroEyeTest&, HeroBodyClip&);
    const Step blink = [](HeroEyeTest&, HeroBodyClip& hero) {
        hero.Eye()->PlayAnimation({"McEyeBlink", std::nullopt, false, false}, true);
    };
    // Two knocks in one animation: the hero waits twice for its end.
    const Step knock = [](HeroEyeTest& test, HeroBodyClip& hero) {
        test.Knock(hero);
        test.Knock(hero);
        EXPECT_NE(hero.Eye()->EyeBallClip(), hero.Eye()->DefaultEyeBall());
        EXPECT_EQ(hero.Eye()->AnimationEndEvent().ListenerCount(), 2u);
    };
    const Step sleep = [](HeroEyeTest& test, HeroBodyClip& hero) {
        ASSERT_TRUE(test.StepUntil([&] { return hero.EyesShut(); }));
    };
    const Step spikes = [](HeroEyeTest&, HeroBodyClip& hero) {
        hero.Explode();
        EXPECT_FALSE(hero.Eye()->Playing()) << "the explosion ends it";
        EXPECT_EQ(hero.Eye()->EyeClip(), hero.Eye()->DefaultEye());
        EXPECT_EQ(hero.Eye()->AnimationEndEvent().ListenerCount(), 0u) << "nor waits for its end";
    };
    const Step eaten = [](HeroEyeTest&, HeroBodyClip& hero) {
        hero.EatSpeedPauseScaleTime(hero.Body().Position(), 0.1f, 0.5f, 0.5f, 0.2f);
    };
    const Step restart = [](HeroEyeTest& test, HeroBodyClip&) { test.Game().Restart(); };
    struct Case {
        const char* what;
        Step animate;
        Step end;
    };
    const Case cases[] = {
        {"a blink, then spikes", blink, spikes},    {"a knock, then spikes", knock, spikes},
        {"asleep, then spikes", sleep, spikes},     {"asleep, then eaten", sleep, eaten},
        {"asleep, then a restart", sleep, restart}, {"eaten, then a restart", eaten, restart},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Above the floor, as heroes start: each life falls before it comes to rest.
        HeroBodyClip& hero = LoadHero(OnFloor(10) + Vector2(0, 2));
        HeroEye& eye = *hero.Eye();
        ASSERT_TRUE(StepUntil([&] { return LiesStill(hero) && !eye.Playing(); }));
        c.animate(*this, hero);
        ASSERT_TRUE(eye.Playing());
        c.end(*this, hero);
        // The respawn finds the eye at rest.
        ASSERT_TRUE(StepUntil([&] { return hero.Restarting(); }, 180));
        ASSERT_TRUE(StepUntil([&] { return !hero.Restarting(); }, 60));
        EXPECT_FALSE(eye.Playing());
        EXPECT_EQ(eye.EyeClip(), eye.DefaultEye());
        EXPECT_EQ(eye.EyeBallClip(), eye.DefaultEyeBall());
        EXPECT_FALSE(hero.EyesShut());
        EXPECT_EQ(eye.AnimationEndEvent().ListenerCount(), 0u)
            << "the hero waits for no end of the last life";

        // Once it lies on the floor, a knock turns the eyeball.
        ASSERT_TRUE(StepUntil([&] { return LiesStill(hero) && !eye.Playing(); }, 300));
        Knock(hero);
        EXPECT_TRUE(eye.Playing());
        EXPECT_NE(eye.EyeBallClip(), eye.DefaultEyeBall()) << "the knock's eyeball";
        ASSERT_TRUE(StepUntil([&] { return !eye.Playing(); }, 300));

        // Rolling, the eye plays one of its own animations within 10 s, and is still there after it.
        const bool played = StepUntil(
            [&] {
                hero.Body().SetLinearVelocity({1, hero.Body().LinearVelocity().Y});
                return eye.Playing();
            },
            10 * 60 + 5);
        EXPECT_TRUE(played);
        ASSERT_TRUE(StepUntil([&] { return !eye.Playing(); }, 300));
        EXPECT_TRUE(eye.Visible());
        EXPECT_TRUE(eye.RandomAnimationsEnabled());
    }
}

TEST_F(HeroEyeTest, AGlowingEyeIsPlainWhiteWithinTenUpdatesOfTheGlowsEnd) {
    HeroBodyClip& hero = LoadHero(OnFloor(10));
    HeroEye& eye = *hero.Eye();
    eye.SetGlowTime(0.2f);
    ASSERT_TRUE(StepUntil([&] { return eye.GlowTime() <= 0; }, 20));
    EXPECT_EQ(eye.Glow(), 1.0f);
    EXPECT_EQ(eye.EyeClip()->Color(), Pelmora2D::Graphics::Color(143, 238, 255));
    harness.Step(10);
    EXPECT_TRUE(eye.GlowIdle());
    EXPECT_EQ(eye.EyeClip()->Color(), Pelmora2D::Graphics::Color::White());
}

}  // namespace
}  // namespace Velvane::Gameplay
