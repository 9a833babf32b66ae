#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gameplay/hero/HeroBodyClip.h"
#include "gameplay/objects/ropes/SnotData.h"
#include "gameplay/objects/tentacles/BackSnotBodyClip.h"
#include "gameplay/objects/tentacles/MovableSnotEye.h"
#include "gameplay/objects/tentacles/SnotPoint.h"
#include "gameplay/objects/tentacles/StrongSnotBodyClip.h"
#include "gameplay/objects/tentacles/TrampolineBodyClip.h"
#include "gameplay/objects/tentacles/Trajectory.h"
#include "tests/gameplay/objects/looks/LooksTesting.h"
#include "tests/gameplay/objects/tentacles/TentacleFixture.h"

// Tentacles and ropes as the player sees them in each look: the grabbable tentacles, the strong and
// the background tentacle, the trampoline and a movable root beside an anchor point. One picture
// per look, a row per moment of the script, a column per object:
//   row 1, at rest: bands, end art, root eyes, highlights or ribbon tails, the trampoline's band;
//   row 2, the left tentacle dragged to the right across its neighbour (drawn in front of it, lit),
//     the strong tentacle dragged to the left, the background tentacle touched (it flinches toward
//     its root and blinks), the trampoline pulled down and to the left (its path points up and to
//     the right), the movable root carried to the left;
//   row 3, the left tentacle linked to the hero and the strong one stretched while it holds the hero
//     from the other side (it reddens), the trampoline pulled down and to the right (the path points
//     up and to the left), the movable root sitting on the anchor point;
//   row 4, both let go by taps on their root eyes, the band launched, the root settled on the point.
namespace Velvane::Gameplay {
namespace {

using Testing::TentacleFixture;

class TentacleLooksTest : public TentacleFixture, public ::testing::WithParamInterface<int> {
protected:
    TentacleLooksTest() : TentacleFixture(Testing::PictureCanvasWidth, Testing::PictureCanvasHeight) {}

    static constexpr Vector2 HeroAt{9.3f, 1.7f};
    static constexpr Vector2 PointAt{27, 5.5f};

    static std::shared_ptr<Hashtable> Back(Vector2 start, Vector2 end) {
        auto config = Config({{"type", "backSnot"}, {"clipType", "BackSnotBodyClip"}, {"rotationOffset", "0"}});
        config->Set("scale", Vector2(4, 4));
        auto item = Item(config, start);
        item->Set("start", start);
        item->Set("end", end);
        return item;
    }

    void LoadScene() {
        LoadHero(HeroAt,
                 {Tentacle({5, 5.5f}, {5, 3}), Tentacle({7, 5.5f}, {7, 3}),
                  Rope("strongSnot", "StrongSnotBodyClip", {11, 4}, {11, 1.5f}), Back({15.5f, 6}, {15.5f, 3}),
                  Rope("trampoline", "TrampolineBodyClip", {18, 5}, {22, 5}),
                  Tentacle({29, 5.5f}, {29, 3.5f}, {{"movable", "true"}}),
                  Round("SnotPoint", "point", PointAt, 0.3f, false)},
                 true, std::nullopt, GetParam());
        Testing::Backdrop(Game());
        harness.Step(FramesUntilPlaying);
    }

    // The crops of one moment: the two tentacles and the hero, the strong and background tentacles,
    // the trampoline, the movable root and its point.
    std::vector<Gfx::Bitmap> Row() const {
        std::vector<Gfx::Bitmap> row;
        row.push_back(harness.Picture({7, 3.7f}, 140, 110));
        row.push_back(harness.Picture({13, 3.8f}, 120, 110));
        row.push_back(harness.Picture({20, 4.5f}, 110, 110));
        row.push_back(harness.Picture({27.5f, 5}, 100, 110));
        return row;
    }

    // A finger from a point to another in the moves, held down at the end.
    void Carry(int finger, Vector2 from, Vector2 to, int moves = 8) {
        harness.TouchDown(finger, from);
        harness.Step();
        Slide(finger, from, to, moves);
    }
    // A finger already down slides on.
    void Slide(int finger, Vector2 from, Vector2 to, int moves = 8) {
        for (int i = 1; i <= moves; ++i) {
            harness.TouchMove(finger, from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves)));
            harness.Step();
        }
    }
};

TEST_P(TentacleLooksTest, EachTentacleAndRopeAsThePlayerSeesIt) {
    LoadScene();
    std::vector<SnotBodyClip*> tentacles = ClipsOf<SnotBodyClip>();
    ASSERT_EQ(tentacles.size(), 4u);  // the two, the strong one and the movable one
    SnotBodyClip& left = *tentacles[0];
    auto& strong = *ClipsOf<StrongSnotBodyClip>().front();
    SnotBodyClip& movable = *tentacles[3];
    BackSnotBodyClip& back = *ClipsOf<BackSnotBodyClip>().front();
    TrampolineBodyClip& band = *ClipsOf<TrampolineBodyClip>().front();
    std::vector<std::vector<Gfx::Bitmap>> rows;
    rows.push_back(Row());

    // The left tentacle across its neighbour to the right, the strong one to the left, a touch on
    // the background tentacle's tip, the band pulled down-left and the movable root to the left.
    Carry(1, left.Body().Position(), {8.3f, 4.5f});
    // (up first: the way straight to the left passes within its reach of the hero)
    Carry(2, strong.Body().Position(), {11, 3.5f}, 4);
    Slide(2, {11, 3.5f}, {9, 4}, 4);
    harness.TouchDown(3, back.Body().Position());
    Carry(4, band.CenterBody().Position(), band.Center() + Vector2(-1.5f, -3.2f), 16);
    Carry(5, movable.Snot().RootBody().Position(), {25, 5.5f});
    harness.Step(6);
    EXPECT_TRUE(left.IsDragged());
    EXPECT_TRUE(strong.IsDragged());
    rows.push_back(Row());
    harness.TouchUp(3);

    // Linked to the hero from both sides; the band swung to a pull down-right; the root on the point.
    harness.TouchMove(2, HeroOf().Body().Position());
    harness.TouchMove(4, band.Center() + Vector2(1.5f, -3.2f));
    harness.TouchMove(5, PointAt);
    harness.Step(2);
    harness.TouchUp(2);
    harness.TouchMove(1, HeroOf().Body().Position());
    harness.Step(2);
    harness.TouchUp(1);
    harness.Step(10);
    EXPECT_TRUE(left.IsLinked());
    EXPECT_TRUE(strong.IsLinked());
    rows.push_back(Row());

    // Taps on both root eyes let go; the band is let go; the root settles on the point.
    harness.TouchUp(4);
    harness.TouchUp(5);
    harness.TouchDown(1, left.Snot().RootBody().Position());
    harness.TouchDown(2, strong.Snot().RootBody().Position());
    harness.Step();
    harness.TouchUp(1);
    harness.TouchUp(2);
    harness.Step(30);
    EXPECT_FALSE(left.IsLinked());
    EXPECT_FALSE(strong.IsLinked());
    rows.push_back(Row());

    EXPECT_TRUE(Testing::LooksLikeApproved(Testing::Grid(rows), "tentacles", GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Looks, TentacleLooksTest, ::testing::Range(0, 7), Testing::LookNamer());

}  // namespace
}  // namespace Velvane::Gameplay
