#include <gtest/gtest.h>

#include "engine/visual/AlphaMaskedNode.h"
#include "tests/gameplay/hero/HeroFixture.h"

namespace Velvane::Gameplay {
namespace {

using Testing::HeroFixture;

class HeroEyeTest : public HeroFixture {};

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

TEST_F(HeroEyeTest, TheBlinksAreQuietAndTheOtherAnimationsLoud) {
    EXPECT_EQ(HeroEye::SoundTable().size(), 5u);
    for (const HeroEye::AnimationSounds& entry : HeroEye::SoundTable()) {
        SCOPED_TRACE(entry.Animation);
        EXPECT_FALSE(entry.Sounds.empty());
        EXPECT_EQ(HeroEye::SoundVolume(entry.Animation),
                  entry.Animation.starts_with("McEyeBlink") ? 0.3f : 0.75f);
    }
}

TEST_F(HeroEyeTest, AGlowingEyeIsPlainWhiteWithinTenUpdatesOfTheGlowsEnd) {
    HeroBodyClip& hero = LoadHero(OnFloor(10));
    HeroEye& eye = *hero.Eye();
    eye.SetGlowTime(0.2f);
    ASSERT_TRUE(StepUntil([&] { return eye.GlowTime() <= 0; }, 20));
    EXPECT_EQ(eye.Glow(), 1.0f);
    EXPECT_EQ(eye.EyeClip()->Color(), HeroEye::GlowColor);
    harness.Step(10);
    EXPECT_TRUE(eye.GlowIdle());
    EXPECT_EQ(eye.EyeClip()->Color(), Pelmora2D::Graphics::Color::White());
}

}  // namespace
}  // namespace Velvane::Gameplay
