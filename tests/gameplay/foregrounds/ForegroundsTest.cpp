#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "engine/util/Exceptions.h"
#include "gameplay/foregrounds/AlphaForeground.h"
#include "gameplay/foregrounds/KaktusForeground.h"
#include "tests/gameplay/GameplayFixture.h"

namespace Velvane::Gameplay {
namespace {

using Testing::GameplayFixture;

class ForegroundsTest : public GameplayFixture {
protected:
    static std::shared_ptr<Hashtable> Foreground(const std::string& clipType, const std::string& viewType,
                                                 std::initializer_list<Hashtable::Entry> extra = {}) {
        auto config = std::make_shared<Hashtable>(
            Hashtable{{"type", "foreground"}, {"id", "foreground"}, {"clipType", clipType}, {"viewType", viewType}});
        config->Set("scale", Vector2(1, 1));
        for (const auto& [key, value] : extra) {
            config->Set(key, value);
        }
        return Item(config, {5, 3});
    }

    template <class T>
    T& ForegroundOf() {
        const auto found = ClipsOf<T>();
        EXPECT_EQ(found.size(), 1u);
        return *found.front();
    }
};

// A cactus takes the art of the level's look in place of the item's, at the back of the level layer;
// the other looks keep the item's art where the builder put it.
TEST_F(ForegroundsTest, TheCactusTakesTheArtOfTheLevelsLook) {
    struct Case {
        int chapter;
        const char* art;  // none: the item's own view stays
    };
    const Case cases[] = {
        {0, nullptr},
        {1, "chapter2/McKaktusView0Black"},  // the black look
        {2, nullptr},
        {3, nullptr},  // the white look
        {4, "chapter5/McKaktusView0_5"},
        {5, nullptr},
        {6, "(node)"},  // the bonus chapter has no cactus: the catalog's empty node stands in
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chapter);
        VelvaneGame& game = Load({Foreground("KaktusForeground", "McKaktusView0")}, c.chapter);
        const auto& view = ForegroundOf<KaktusForeground>().Clip();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->Parent(), game.LevelLayer().get());
        if (c.art == nullptr) {
            EXPECT_EQ(ArtOf(view), "chapter4/McKaktusView0");
            EXPECT_EQ(view->Layer(), 12);
        } else {
            EXPECT_EQ(ArtOf(view), c.art);
            EXPECT_EQ(view->Layer(), -2);  // behind the level's items
        }
    }
    // Only the black look itself takes the black art, whatever the chapter.
    EXPECT_EQ(KaktusForeground::VariantSuffix(1, false), std::nullopt);
    EXPECT_EQ(KaktusForeground::VariantSuffix(0, true), "Black");
    EXPECT_EQ(KaktusForeground::VariantSuffix(4, true), "_5");
}

// The pulse runs from "minimumAlpha" to "maximumAlpha" and back at "alphaStep" radians a second; the
// view's opacity is its value held within 0..1. Each of the three keys is required.
TEST_F(ForegroundsTest, APulsingForegroundsOpacity) {
    Load({Foreground("AlphaForeground", "McLightView1",
                     {{"minimumAlpha", "-0.5"}, {"maximumAlpha", "1.5"}, {"alphaStep", "3.1415927"}})});
    AlphaForeground& light = ForegroundOf<AlphaForeground>();
    harness.Step();
    const float start = light.AlphaChanger().Phase();
    float lowest = 1;
    float highest = 0;
    for (int i = 0; i < 120; ++i) {
        harness.Step();
        lowest = std::min(lowest, light.Clip()->OpacityFloat());
        highest = std::max(highest, light.Clip()->OpacityFloat());
    }
    EXPECT_NEAR(light.AlphaChanger().Phase(), start + 2 * 3.1415927f, 1e-3f);
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, 1);

    for (const char* missing : {"alphaStep", "minimumAlpha", "maximumAlpha"}) {
        SCOPED_TRACE(missing);
        auto item = Foreground("AlphaForeground", "McLightView1",
                               {{"minimumAlpha", "0"}, {"maximumAlpha", "1"}, {"alphaStep", "1"}});
        item->Get("config").AsHashtable()->Remove(missing);
        EXPECT_THROW(Load({item}), Pelmora2D::KeyNotFoundException);
    }
}

}  // namespace
}  // namespace Velvane::Gameplay
