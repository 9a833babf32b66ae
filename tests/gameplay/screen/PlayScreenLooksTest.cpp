#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/Button.h"
#include "engine/visual/VisualState.h"
#include "tests/gameplay/LookPictures.h"
#include "tests/gameplay/hero/HeroFixture.h"

// The play screen's own corner in each chapter look, in a strip of four moments: the pause button
// and, left of it, the restart button dimmed while the restart is locked at the start; the restart
// button lit once the lock is over; the black fade of a soft restart at its darkest, over both
// buttons, the restart button dimmed again behind it; and the fade gone with the lock still on.
// The buttons take the look's colour.
namespace Velvane::Gameplay {
namespace {

using Testing::HeroFixture;

class PlayScreenLooksTest : public HeroFixture {
protected:
    // A node of the screen, in the level's metres (where the harness centres its pictures).
    Vector2 InLevel(Pelmora2D::Visual::Node& node) {
        node.RefreshParentTransformations();
        const Vector2 world = node.GetVisualState()->Matrix.Transform({0, 0});
        return Game().LevelLayer()->GlobalToLocal(world, true) * Game().PhysicsScale();
    }
};

TEST_F(PlayScreenLooksTest, EachLooksButtonsDimWhileTheRestartIsLockedAndUnderTheBlackFade) {
    for (int chapter = 0; chapter < Testing::LookCount; ++chapter) {
        SCOPED_TRACE(Testing::LookName(chapter));
        LoadHero(OnFloor(10), {}, true, std::nullopt, chapter);
        VelvaneGame& game = Game();
        Testing::AddBackdrop(game);
        const Vector2 corner = (InLevel(*game.PauseButton()) + InLevel(*game.RestartButton())) / 2;
        auto picture = [&] { return Testing::BoxPicture(harness, corner, 224, 112); };
        std::vector<Gfx::Bitmap> pictures;
        harness.Step(30);
        pictures.push_back(picture());
        harness.Step(90);
        ASSERT_TRUE(game.RestartEnabled());
        pictures.push_back(picture());
        game.Restart();
        harness.Step(18);
        pictures.push_back(picture());
        harness.Step(48);
        ASSERT_FALSE(game.RestartEnabled());
        pictures.push_back(picture());
        EXPECT_TRUE(Testing::MatchesLookGolden(pictures, "screen", "buttons-" + Testing::LookName(chapter)));
    }
}

}  // namespace
}  // namespace Velvane::Gameplay
