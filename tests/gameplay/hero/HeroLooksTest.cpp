#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/gameplay/LookPictures.h"
#include "tests/gameplay/hero/HeroFixture.h"

// The hero as the player sees it in each chapter look, in a strip of five moments: popping in over
// its start portal, rolling right, rolling left, flying up to the right with the glow of a light,
// and the smoke of its death on spikes. Every picture shows the look's body, eye, shadow and tail
// (ribbons in the black look and the bonus chapter); the eyeball looks along the motion, the tail
// trails the other way (pointing up while the hero rolls on the ground) and the highlight faces
// the light, high on the right (straight up in the black look).
namespace Velvane::Gameplay {
namespace {

using Testing::HeroFixture;

class HeroLooksTest : public HeroFixture {
protected:
    static constexpr int PictureSize = 176;

    Gfx::Bitmap Picture(HeroBodyClip& hero) {
        return Testing::BoxPicture(harness, hero.Body().Position(), PictureSize, PictureSize);
    }

    // Keeps the hero rolling along the floor at the speed (m/s, positive to the right).
    void Roll(HeroBodyClip& hero, float speed, int frames) {
        for (int i = 0; i < frames; ++i) {
            hero.Body().SetLinearVelocity({speed, hero.Body().LinearVelocity().Y});
            harness.Step();
        }
    }
};

TEST_F(HeroLooksTest, EachLookPopsInRollsBothWaysFliesAndBurstsOnSpikes) {
    for (int chapter = 0; chapter < Testing::LookCount; ++chapter) {
        SCOPED_TRACE(Testing::LookName(chapter));
        HeroBodyClip& hero = LoadHero(OnFloor(10), {}, true, std::nullopt, chapter);
        Testing::AddBackdrop(Game());
        // The shadow lies behind the body, out of the pictures: its art by the look.
        EXPECT_EQ(ArtOf(hero.Shadow()), chapter == 3 ? "chapter4/McHeroShadowWhite" : "common/McHeroShadow");
        std::vector<Gfx::Bitmap> pictures;
        // 1.3 s: half grown, in front of its start portal.
        harness.Step(78);
        pictures.push_back(Picture(hero));
        harness.Step(40);
        // Long enough for the tail to have turned all the way.
        Roll(hero, 4, 120);
        pictures.push_back(Picture(hero));
        Roll(hero, -4, 150);
        pictures.push_back(Picture(hero));
        hero.ApplyBonus();
        hero.Body().SetLinearVelocity({2.5f, 9});
        harness.Step(20);
        pictures.push_back(Picture(hero));
        // After the swelling shake the smoke bursts in front of the hero fading out.
        hero.Explode();
        ASSERT_TRUE(StepUntil([&] { return hero.View()->OpacityFloat() < 0.6f; }, 60));
        pictures.push_back(Picture(hero));
        EXPECT_TRUE(Testing::MatchesLookGolden(pictures, "hero", "hero-" + Testing::LookName(chapter)));
    }
}

}  // namespace
}  // namespace Velvane::Gameplay
