#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/exit/EndLevelBodyClip.h"
#include "tests/gameplay/LookPictures.h"
#include "tests/gameplay/hero/HeroFixture.h"

// The exit as the player sees it in each chapter look, in a strip of three moments: its portal
// open with the hero rolling up from the left, the hero drawn into its middle and shrinking behind
// the portal's swirl (the portal stands in front of the hero), and the portal closing on nothing
// before the level-complete view comes.
namespace Velvane::Gameplay {
namespace {

using Testing::HeroFixture;

const Vector2 kExitAt{16, 1.8f};

class ExitLooksTest : public HeroFixture {
protected:
    static constexpr int PictureSize = 176;
    Gfx::Bitmap Picture() { return Testing::BoxPicture(harness, kExitAt, PictureSize, PictureSize); }
};

TEST_F(ExitLooksTest, EachLookOpensTakesTheHeroInFrontOfItAndCloses) {
    for (int chapter = 0; chapter < Testing::LookCount; ++chapter) {
        SCOPED_TRACE(Testing::LookName(chapter));
        HeroBodyClip& hero = LoadHero(OnFloor(13.5f), {}, true, kExitAt, chapter);
        Testing::AddBackdrop(Game());
        std::vector<Gfx::Bitmap> pictures;
        // The portal opens 1.6 s after the start; the hero plays from 1.4 s.
        harness.Step(150);
        for (int i = 0; i < 12; ++i) {
            hero.Body().SetLinearVelocity({2, hero.Body().LinearVelocity().Y});
            harness.Step();
        }
        pictures.push_back(Picture());
        int frames = 0;
        while (!hero.Completed() && frames++ < 120) {
            hero.Body().SetLinearVelocity({2, hero.Body().LinearVelocity().Y});
            harness.Step();
        }
        ASSERT_TRUE(hero.Completed());
        harness.Step(8);
        pictures.push_back(Picture());
        // Before the level-complete view, 0.5 s after the arrival.
        harness.Step(18);
        pictures.push_back(Picture());
        EXPECT_TRUE(Testing::MatchesLookGolden(pictures, "exit", "exit-" + Testing::LookName(chapter)));
    }
}

}  // namespace
}  // namespace Velvane::Gameplay
