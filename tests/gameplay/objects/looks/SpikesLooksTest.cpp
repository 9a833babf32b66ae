#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gameplay/objects/SimpleSpikesBodyClip.h"
#include "gameplay/objects/SpikesFlowerBodyClip.h"
#include "gameplay/objects/balloon/BaloonBodyClip.h"
#include "tests/gameplay/hero/HeroFixture.h"
#include "tests/gameplay/objects/balloon/BalloonTesting.h"
#include "tests/gameplay/objects/looks/LooksTesting.h"

// Spikes and the flower as the player sees them in each look: round spikes a balloon falls on,
// plain spikes, and the flower the hero falls into. One picture per look, a row per
// moment, a column per object:
//   row 1, at rest: the spikes' views of the look (the black look and chapter index 5 keep the
//     level's own), the flower open on its stem with its shadow and its eye's head of the look;
//   row 2, the balloon burst on the round spikes (their stab played) and the hero swallowed: it is
//     drawn into the flower behind its mouth and shrinks, the mouth closes, the eye looks at it;
//   row 3, the flower open again spitting a dead eye of the look, which pops up and fades.
namespace Velvane::Gameplay {
namespace {

using Testing::HeroFixture;

class SpikesLooksTest : public HeroFixture, public ::testing::WithParamInterface<int> {
protected:
    SpikesLooksTest() : HeroFixture(Testing::PictureCanvasWidth, Testing::PictureCanvasHeight) {}

    static constexpr Vector2 RoundSpikesAt{5, 2};
    static constexpr Vector2 SpikesAt{10, 1.5f};
    static constexpr Vector2 FlowerAt{17, 1.8f};

    static std::shared_ptr<Hashtable> Spikes(const std::string& id, Vector2 centre, Vector2 half,
                                             const std::string& art) {
        return Box(id, centre, half,
                   {{"clipType", "SimpleSpikesBodyClip"}, {"viewType", art}, {"scale", Vector2(1, 1)}});
    }
    static std::shared_ptr<Hashtable> Flower(Vector2 at) {
        auto item = Round("SpikesFlowerBodyClip", "flower", at, 0.8f, false);
        item->Get("config").AsHashtable()->Set("viewType", "McSpikesView");
        item->Get("config").AsHashtable()->Set("scale", Vector2(1, 1));
        return item;
    }

    std::vector<Gfx::Bitmap> Row() const {
        std::vector<Gfx::Bitmap> row;
        row.push_back(harness.Picture({5, 3}, 80, 90));
        row.push_back(harness.Picture({10, 2}, 70, 50));
        row.push_back(harness.Picture({17, 3}, 90, 110));
        return row;
    }
};

TEST_P(SpikesLooksTest, EachSpikeAndTheFlowerAsThePlayerSeesThem) {
    std::vector<std::shared_ptr<Hashtable>> items{Spikes("round", RoundSpikesAt, {0.6f, 0.6f}, "McCircleSpikesView"),
                                                  Flower(FlowerAt), Testing::BalloonItem({RoundSpikesAt.X, 4.5f})};
    // The bonus chapter has no art of its own for plain spikes, and a level of it that has them is
    // refused as it loads; its picture leaves their place empty.
    if (GetParam() != 6) {
        items.insert(items.begin(), Spikes("spikes", SpikesAt, {1, 0.5f}, "McSimpleSpikesView"));
    }
    LoadHero({FlowerAt.X, 6}, items, true, std::nullopt, GetParam());
    Testing::Backdrop(Game());
    auto& balloon = *ClipsOf<BaloonBodyClip>().front();
    harness.Step(60);
    std::vector<std::vector<Gfx::Bitmap>> rows;
    rows.push_back(Row());

    // The balloon bursts; the hero is swallowed.
    ASSERT_TRUE(StepUntil([&] { return balloon.Exploded(); }, 300));
    ASSERT_TRUE(StepUntil([&] { return HeroOf().Finishing(); }, 300));
    harness.Step(3);
    rows.push_back(Row());

    // The mouth closed, waited a second and opened again: a dead eye pops out.
    harness.Step(73);
    EXPECT_FALSE(ClipsOf<SpikesFlowerBodyClip>().front()->DeadEyes().empty());
    rows.push_back(Row());

    EXPECT_TRUE(Testing::LooksLikeApproved(Testing::Grid(rows), "spikes", GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Looks, SpikesLooksTest, ::testing::Range(0, 7), Testing::LookNamer());

}  // namespace
}  // namespace Velvane::Gameplay
