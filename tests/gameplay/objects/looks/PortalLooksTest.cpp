#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gameplay/hero/HeroBodyClip.h"
#include "gameplay/level/ItemValues.h"
#include "gameplay/objects/TeleportBodyClip.h"
#include "tests/gameplay/hero/HeroFixture.h"
#include "tests/gameplay/objects/looks/LooksTesting.h"

// Portals as the player sees them in each look: a pair of the colour "0" the hero falls through and
// a portal of another colour. One picture per look, a row per moment, a column per portal (entry,
// exit, the other colour):
//   row 1, at rest: the swirls of the look (the colour "0" outside the black look has its own art,
//     every other case the blue one; green in chapter index 6) over their dark copies;
//   row 2, the hero shrinking into the entry, whose swirl closes to a fifth;
//   row 3, the hero grown back out of the exit, whose swirl opens wide, the entry's wide too;
//   row 4, the hero falling on below the exit, both swirls back at their size.
namespace Velvane::Gameplay {
namespace {

using Testing::HeroFixture;

class PortalLooksTest : public HeroFixture, public ::testing::WithParamInterface<int> {
protected:
    PortalLooksTest() : HeroFixture(Testing::PictureCanvasWidth, Testing::PictureCanvasHeight) {}

    static constexpr Vector2 EntryAt{6, 5};
    static constexpr Vector2 ExitAt{20, 6};
    static constexpr Vector2 OtherAt{13, 7};

    static std::shared_ptr<Hashtable> Coloured(const std::string& id, Vector2 at, const char* colour) {
        auto item = Portal(id, at);
        ItemValues::GetBag(*item, "config")->Set("color", colour);
        return item;
    }

    std::vector<Gfx::Bitmap> Row() const {
        std::vector<Gfx::Bitmap> row;
        row.push_back(harness.Picture(EntryAt + Vector2(0, 0.5f), 80, 100));
        row.push_back(harness.Picture(ExitAt - Vector2(0, 0.5f), 80, 100));
        row.push_back(harness.Picture(OtherAt, 60, 60));
        return row;
    }
};

TEST_P(PortalLooksTest, EachPortalAsThePlayerSeesIt) {
    LoadHero({EntryAt.X, 8},
             {Portal("entry", EntryAt), Portal("exit", ExitAt), Coloured("blue", OtherAt, "1"),
              Coloured("blue2", {27, 7}, "1")},
             true, std::nullopt, GetParam());
    Testing::Backdrop(Game());
    harness.Step(60);
    std::vector<std::vector<Gfx::Bitmap>> rows;
    rows.push_back(Row());

    ASSERT_TRUE(StepUntil([&] { return !HeroOf().SnotEnabled(); }, 300));
    harness.Step(2);
    rows.push_back(Row());

    ASSERT_TRUE(StepUntil([&] { return HeroOf().SnotEnabled(); }, 60));
    harness.Step(3);
    rows.push_back(Row());

    harness.Step(20);
    rows.push_back(Row());

    EXPECT_TRUE(Testing::LooksLikeApproved(Testing::Grid(rows), "portals", GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Looks, PortalLooksTest, ::testing::Range(0, 7), Testing::LookNamer());

}  // namespace
}  // namespace Velvane::Gameplay
