#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "gameplay/objects/DestroyOnHitClip.h"
#include "tests/gameplay/objects/DragBlockTesting.h"
#include "tests/gameplay/objects/looks-b/LooksTesting.h"

// Breakable blocks and draggable blocks in every look. The strip, left to right:
//  1-4 the track block on a track turned 30 degrees (its track runs down to the right): at rest
//      (bounds art dim), dragged down the track to the right (the art lit), dragged up it to the
//      left, and after a soft restart half-way back to its start;
//  5-6 the round block at rest over its frame, then dragged up and to the right within its circle;
//  7-8 a breakable block turned 30 degrees whole, then broken by the hero falling on it: grey puffs in a line along
//      its height (turned with it), in front of everything.
// The views are the look's: "_7" art in chapter index 5, "_5" art in index 4 and by default (the
// round block too), white art in the white look, and in the black look the item's own view.
namespace Velvane::Gameplay {
namespace {

using Testing::DragBlockItem;
using Testing::LookPictures;

class BlocksLooksTest : public LookPictures {
protected:
    static constexpr Vector2 TrackStart{9, 9};
    static constexpr Vector2 RoundStart{17, 8};
    static constexpr Vector2 BreakableCentre{26, 2};
    // The round block is touched 42 pixels right of and above its origin.
    static constexpr Vector2 RoundTouch{17 + 1.4f, 8 + 1.4f};

    std::vector<Gfx::Bitmap> Play(int chapter) {
        LoadHero({BreakableCentre.X, 6},
                 {DragBlockItem("DragableBodyClip", "track", TrackStart, 0.5f, 30),
                  DragBlockItem("RoundDragBodyClip", "round", RoundStart, 0.6f, 0),
                  Box("breakable", BreakableCentre, {0.5f, 1},
                      {{"clipType", "DestroyOnHitClip"},
                       {"viewType", "McStoneView0"},
                       {"scale", Vector2(1, 1)},
                       {"rotation", "30"}})},
                 true, std::nullopt, chapter);
        auto track = [this] { return Shot(TrackStart + Vector2(0, 0.3f), 300, 170); };
        auto round = [this] { return Shot(RoundStart + Vector2(0.6f, 0.6f), 230, 230); };
        auto breakable = [this] { return Shot(BreakableCentre + Vector2(0, 0.5f), 160, 170); };

        std::vector<Gfx::Bitmap> frames;
        harness.Step(5);
        frames.push_back(track());
        Gfx::Bitmap roundAtRest = round();
        Gfx::Bitmap whole = breakable();

        // The hero falls onto the block 1.4 s after the start.
        auto* block = dynamic_cast<DestroyOnHitClip*>(Builder().ClipById("breakable"));
        EXPECT_TRUE(block != nullptr && StepUntil([block] { return block->Exploded(); }, 240));
        harness.Step(3);
        Gfx::Bitmap broken = breakable();

        // Along the track both ways: 2 m to the right moves it down the track, 2 m to the left up.
        harness.TouchDown(1, TrackStart);
        harness.Step();
        harness.TouchMove(1, TrackStart + Vector2(2, 0));
        harness.Step(40);
        frames.push_back(track());
        harness.TouchMove(1, TrackStart + Vector2(-2, 0));
        harness.Step(60);
        frames.push_back(track());
        harness.TouchUp(1);

        harness.TouchDown(2, RoundTouch);
        harness.Step();
        harness.TouchMove(2, RoundTouch + Vector2(1.5f, 1.0f));
        harness.Step(40);
        harness.TouchUp(2);
        harness.Step();
        Gfx::Bitmap roundDragged = round();

        // Fast back after the drags, slowly back after a restart: 0.25 s in it is on its way.
        Game().SoftRestart();
        harness.Step(15);
        frames.push_back(track());
        frames.push_back(std::move(roundAtRest));
        frames.push_back(std::move(roundDragged));
        frames.push_back(std::move(whole));
        frames.push_back(std::move(broken));
        return frames;
    }
};

TEST_F(BlocksLooksTest, EachLookShowsItsBlocksMovingBothWaysAndBreaking) {
    for (int chapter = 0; chapter < Testing::LookCount; ++chapter) {
        SCOPED_TRACE(chapter);
        EXPECT_TRUE(LooksAsApproved(Play(chapter), "blocks", chapter));
    }
}

}  // namespace
}  // namespace Velvane::Gameplay
