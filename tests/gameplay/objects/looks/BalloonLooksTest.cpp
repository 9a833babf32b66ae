#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gameplay/objects/balloon/BaloonBodyClip.h"
#include "gameplay/objects/balloon/BaloonTail.h"
#include "tests/gameplay/hero/HeroFixture.h"
#include "tests/gameplay/objects/balloon/BalloonTesting.h"
#include "tests/gameplay/objects/looks/LooksTesting.h"

// The balloon as the player sees it in each look (it carries its own art everywhere; the hero and
// the eyes change with the look). One picture per look, a row per moment:
//   row 1, appearing: the respawn swirl open at the start point, the balloon growing out of it;
//   row 2, free on the floor, its string's end pulled to the left toward the hero by a finger;
//   row 3, the string's end on the hero: the balloon inflated (fur ring doubled, eye bigger),
//     lifting the hero and looking down at it;
//   row 4, let go by a tap on the balloon: shrunk back, the string springing back under it.
namespace Velvane::Gameplay {
namespace {

using Testing::HeroFixture;

class BalloonLooksTest : public HeroFixture, public ::testing::WithParamInterface<int> {
protected:
    BalloonLooksTest() : HeroFixture(Testing::PictureCanvasWidth, Testing::PictureCanvasHeight) {}

    Gfx::Bitmap Shot() const { return harness.Picture({10.5f, 3.4f}, 160, 130); }
};

TEST_P(BalloonLooksTest, TheBalloonAsThePlayerSeesIt) {
    LoadHero(OnFloor(8), {Testing::BalloonItem({13, 5})}, true, std::nullopt, GetParam());
    Testing::Backdrop(Game());
    BaloonBodyClip& balloon = *ClipsOf<BaloonBodyClip>().front();
    harness.Step(30);
    std::vector<std::vector<Gfx::Bitmap>> rows(1);
    rows[0].push_back(Shot());

    // Free on the floor; the string's end pulled toward the hero.
    harness.Step(120);
    const Vector2 end = balloon.Tail().End().Position();
    harness.TouchDown(1, end);
    harness.Step();
    for (int i = 1; i <= 6; ++i) {
        harness.TouchMove(1, end + Vector2(-0.4f * static_cast<float>(i), 0.2f * static_cast<float>(i)));
        harness.Step();
    }
    harness.Step(6);
    rows[0].push_back(Shot());

    // On the hero: inflated and lifting it.
    harness.TouchMove(1, HeroOf().Body().Position());
    harness.Step(2);
    harness.TouchUp(1);
    harness.Step(50);
    EXPECT_TRUE(balloon.Linked());
    std::vector<Gfx::Bitmap> second;
    second.push_back(Shot());

    // A tap on the balloon lets the hero go.
    harness.TouchDown(2, balloon.Body().Position());
    harness.Step();
    harness.TouchUp(2);
    harness.Step(24);
    EXPECT_FALSE(balloon.Linked());
    second.push_back(Shot());
    rows.push_back(std::move(second));

    EXPECT_TRUE(Testing::LooksLikeApproved(Testing::Grid(rows), "balloon", GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Looks, BalloonLooksTest, ::testing::Range(0, 7), Testing::LookNamer());

}  // namespace
}  // namespace Velvane::Gameplay
