#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/effects/LianaSprite.h"
#include "engine/graphics/Color.h"
#include "gameplay/objects/LianaBodyClip.h"
#include "gameplay/objects/LianaData.h"
#include "tests/gameplay/objects/VineTesting.h"
#include "tests/gameplay/objects/looks-b/LooksTesting.h"

// A vine in every look (the band has no look of its own). A level vine is built with a band of
// width 0, so nothing of it shows; the picture draws a band of 12 pixels over the same vine's
// bodies, as the menu planet's vines are drawn, in front of a pale stone far behind and behind a small stone of the level (vines hang at layer
// -3).
// The strip: the vine as made (a zigzag of four bodies, the band turned at each inner body by the
// chord between its neighbours), and after two seconds of swinging.
namespace Velvane::Gameplay {
namespace {

using Testing::LookPictures;

class VinesLooksTest : public LookPictures {
protected:
    std::vector<Gfx::Bitmap> Play(int chapter) {
        // The band is black: a pale stone far behind (layer -5) shows it; a small one stands in
        // front of it (layer 0).
        LoadHero(OnFloor(3),
                 {Box("backdrop", {15.5f, 10.8f}, {0.2f, 0.2f},
                      {{"viewType", "McStoneView3"}, {"scale", Vector2(3.5f, 2.5f)}, {"z", "-5"}, {"sensor", "true"}}),
                  Box("stone", {15.5f, 10.5f}, {0.3f, 0.3f},
                      {{"viewType", "McStoneView0"}, {"scale", Vector2(0.5f, 0.5f)}, {"sensor", "true"}})},
                 true, std::nullopt, chapter);
        auto [data, vine] = Testing::MakeVine(Builder(), {{13, 12}, {14.5f, 10}, {16, 11}, {18, 9.5f}},
                                              std::make_shared<Hashtable>());
        auto& clip = dynamic_cast<LianaBodyClip&>(*vine);
        // The band of width 12 pixels, where the vine's own (of width 0) is.
        auto band = Pelmora2D::Visual::Node::Create<Content::Effects::LianaSprite>(
            *data, Pelmora2D::Graphics::Color::Black(), 12.0f);
        Game().LevelLayer()->AddChild(band, clip.VineSprite()->Layer());
        auto shot = [this] { return Shot({15.5f, 10.8f}, 260, 150); };
        std::vector<Gfx::Bitmap> frames;
        harness.Step(2);
        band->RecalculateVertices();
        frames.push_back(shot());
        for (int i = 0; i < 120; ++i) {
            harness.Step();
            band->RecalculateVertices();
        }
        frames.push_back(shot());
        vine.reset();
        return frames;
    }
};

TEST_F(VinesLooksTest, EachLookShowsTheVineBehindTheLevelsObjects) {
    for (int chapter = 0; chapter < Testing::LookCount; ++chapter) {
        SCOPED_TRACE(chapter);
        EXPECT_TRUE(LooksAsApproved(Play(chapter), "vines", chapter));
    }
}

}  // namespace
}  // namespace Velvane::Gameplay
