#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/gameplay/objects/looks-b/LooksTesting.h"

// The simple props in every look: a stone dimmed with the level's light, a flower stuck on a
// falling stone (it keeps its place on the stone as it falls), a leaf swaying both ways about its
// rotation, and a cactus in the look's variant ("_5" art in chapter index 4, black art in the black
// look; the bonus chapter has no cactus art, so no cactus stands there). The strip: the scene at the
// start, the stone half-way down with its flower, the leaf at its two sway extremes.
namespace Velvane::Gameplay {
namespace {

using Testing::LookPictures;

class PropsLooksTest : public LookPictures {
protected:
    static constexpr Vector2 StoneAt{8, 4};
    static constexpr Vector2 FallingAt{13, 10};
    static constexpr Vector2 LeafAt{19, 8};
    static constexpr Vector2 CactusAt{25, 2};

    static std::shared_ptr<Hashtable> Viewed(std::shared_ptr<Hashtable> item, const char* view) {
        item->Get("config").AsHashtable()->Set("viewType", view);
        item->Get("config").AsHashtable()->Set("scale", Vector2(1, 1));
        return item;
    }

    std::vector<Gfx::Bitmap> Play(int chapter) {
        std::vector<std::shared_ptr<Hashtable>> items = {
            Viewed(Round("StoneBodyClip", "stone", StoneAt, 0.5f, false), "McStoneView0"),
            Viewed(Round("StoneBodyClip", "falling", FallingAt, 0.4f, true), "McStoneView3"),
            Viewed(Round("StickyBodyClip", "flower", FallingAt + Vector2(0.4f, 0.4f), 0.2f, true, true),
                   "McFlowerHead"),
        };
        auto leaf = Item(Config({{"type", "foreground"},
                                 {"clipType", "LeafBodyClip"},
                                 {"viewType", "McLeafView0"},
                                 {"scale", Vector2(1, 1)},
                                 {"angleOffset", "30"},
                                 {"rotationSpeed", "60"},
                                 {"rotation", "-20"}}),
                         LeafAt);
        items.push_back(leaf);
        if (chapter != 6) {
            items.push_back(Viewed(Round("KaktusBodyClip", "cactus", CactusAt, 0.5f, false, true), "McKaktusView0"));
        }
        LoadHero(OnFloor(3), items, true, std::nullopt, chapter);
        Game().SetLightPower(0.5f);
        std::vector<Gfx::Bitmap> frames;
        auto scene = [this] { return Shot({16.5f, 5}, 780, 340); };
        harness.Step(2);
        frames.push_back(scene());
        harness.Step(28);
        frames.push_back(Shot(FallingAt + Vector2(0, -3), 120, 200));
        // The leaf's sway: 60 / 30 radians of phase a second from a random start; it passes both
        // ends within 1.6 s.
        harness.Step(30);
        frames.push_back(Shot(LeafAt, 120, 120));
        harness.Step(48);
        frames.push_back(Shot(LeafAt, 120, 120));
        return frames;
    }
};

TEST_F(PropsLooksTest, EachLookShowsItsPropsAndTheirMotions) {
    for (int chapter = 0; chapter < Testing::LookCount; ++chapter) {
        SCOPED_TRACE(chapter);
        EXPECT_TRUE(LooksAsApproved(Play(chapter), "props", chapter));
    }
}

}  // namespace
}  // namespace Velvane::Gameplay
