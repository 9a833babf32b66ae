#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/effects/backgrounds/ForegroundArt.h"
#include "content/level/Hashtable.h"
#include "engine/visual/Sprite.h"
#include "tests/content/effects/EffectsFixture.h"

namespace Velvane::Content::Effects {
namespace {

using Pelmora2D::Visual::Node;
using Pelmora2D::Visual::Sprite;
using Testing::FakePlayScreen;
using Testing::GameContentEffectsFixture;

class ForegroundArtTest : public GameContentEffectsFixture {};

// The cactus's variant by the level's look: chapter index 6, then 4, then the black look; the white
// look and every other chapter keep the clip the cactus was built with.
TEST_F(ForegroundArtTest, TheCactusTakesTheVariantOfTheLevelsLook) {
    struct Case {
        const char* what;
        int chapter;
        bool black;
        bool white;
        const char* suffix;
        const char* art;  // none: the clip stays
    };
    const Case cases[] = {
        {"chapter 0", 0, false, false, "", nullptr},
        {"the black look", 1, true, false, "Black", "chapter2/McKaktusView0Black"},
        {"chapter 1 without its theme", 1, false, false, "", nullptr},
        {"chapter 2", 2, false, false, "", nullptr},
        {"the white look", 3, false, true, "", nullptr},
        {"chapter 4", 4, false, false, "_5", "chapter5/McKaktusView0_5"},
        {"chapter 5", 5, false, false, "", nullptr},
        {"chapter 6", 6, false, false, "_6", "(empty)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakePlayScreen game(c.chapter);
        game.black = c.black;
        game.white = c.white;
        EXPECT_EQ(ForegroundArt::KaktusSuffix(game), c.suffix);
        Pelmora2D::Visual::NodePtr view = ForegroundArt::CreateKaktusView(game, "McKaktusView0");
        if (c.art == nullptr) {
            EXPECT_EQ(view, nullptr);
            continue;
        }
        ASSERT_NE(view, nullptr);
        auto sprite = std::dynamic_pointer_cast<Sprite>(view);
        // The bonus chapter has no cactus of its own: the catalog's empty node stands in.
        EXPECT_EQ(sprite ? sprite->Data()->Name : std::string("(empty)"), c.art);
    }
}

// The pulse goes from "minimumAlpha" (phase 0) to "maximumAlpha" (phase pi) at "alphaStep" radians a
// second from a random start phase; the view's opacity is its value clamped to 0..1.
TEST_F(ForegroundArtTest, APulsingForegroundsOpacity) {
    const Hashtable item{{"minimumAlpha", "-0.5"}, {"maximumAlpha", "1.5"}, {"alphaStep", "3.1415927"}};
    auto changer = ForegroundArt::CreateAlphaChanger(item);
    const float start = changer.Phase();
    EXPECT_GE(start, 0);
    EXPECT_LT(start, 3.1415927f);
    auto view = Node::Create<Node>();
    float lowest = 1;
    float highest = 0;
    for (int i = 0; i < 120; ++i) {
        ForegroundArt::UpdateAlpha(changer, *view, 1.0f / 60);
        lowest = std::min(lowest, view->OpacityFloat());
        highest = std::max(highest, view->OpacityFloat());
    }
    EXPECT_NEAR(changer.Phase(), start + 2 * 3.1415927f, 1e-4f);
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, 1);
    EXPECT_THROW(ForegroundArt::CreateAlphaChanger(Hashtable{{"minimumAlpha", "0"}, {"maximumAlpha", "1"}}),
                 Pelmora2D::KeyNotFoundException);
}

}  // namespace
}  // namespace Velvane::Content::Effects
