#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/gameplay/GameplayFixture.h"

namespace Velvane::Gameplay {
namespace {

using Testing::GameplayFixture;

class ViewTypeTest : public GameplayFixture {};

// The art an item shows by the level's look: the ten-level chapter takes the "_7" variant of a view
// type when the catalog has one, the black look takes "blackViewType" when the item gives one. The
// items are foregrounds without a class: each keeps its view, at layer 12 unless it says otherwise,
// and gets no body clip (and no "type not found" trace).
TEST_F(ViewTypeTest, AnItemShowsItsLooksVariantAndAForegroundWithoutAClassIsOnlyItsView) {
    struct Case {
        const char* what;
        int chapter;
        std::vector<Hashtable::Entry> config;
        const char* art;
        int layer;
    };
    const Case cases[] = {
        {"a variant the catalog knows",
         5,
         {{"viewType", "McCircleSpikesView"}},
         "newFriend/McCircleSpikesView_7",
         12},
        {"no variant in the catalog", 5, {{"viewType", "McStoneView0"}}, "chapter1/McStoneView0", 12},
        {"the variant outside its chapter",
         0,
         {{"viewType", "McCircleSpikesView"}},
         "spikes/McCircleSpikesView",
         12},
        {"the black look's own view",
         1,
         {{"viewType", "McBackgroundStoneView1"}, {"blackViewType", "McBackgroundStoneView1Black"}},
         "chapter2/McBackgroundStoneView1Black",
         12},
        {"the black look without its own view",
         1,
         {{"viewType", "McBackgroundStoneView1"}},
         "common/McBackgroundStoneView1",
         12},
        {"a black view outside the black look",
         0,
         {{"viewType", "McBackgroundStoneView1"}, {"blackViewType", "McBackgroundStoneView1Black"}},
         "common/McBackgroundStoneView1",
         12},
        {"a layer of its own", 0, {{"viewType", "McStoneView0"}, {"z", "3"}}, "chapter1/McStoneView0", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        trace.clear();
        auto config =
            std::make_shared<Hashtable>(Hashtable{{"type", "foreground"}, {"scale", Vector2(1, 1)}});
        for (const auto& [key, value] : c.config) {
            config->Set(key, value);
        }
        VelvaneGame& game = Load({Item(config, {5, 3})}, c.chapter);

        std::vector<std::string> arts;
        std::shared_ptr<Pelmora2D::Visual::Node> view;
        for (const auto& child : game.LevelLayer()->Children()) {
            arts.push_back(ArtOf(child));
            if (arts.back() == c.art) {
                view = child;
            }
        }
        ASSERT_NE(view, nullptr) << ::testing::PrintToString(arts);
        EXPECT_EQ(view->Layer(), c.layer);
        // 30 level pixels to the metre.
        EXPECT_FLOAT_EQ(view->Position().X, 150);
        EXPECT_FLOAT_EQ(view->Position().Y, 90);
        EXPECT_TRUE(Builder().Clips().empty());
        EXPECT_TRUE(std::none_of(trace.begin(), trace.end(), [](const std::string& line) {
            return line.starts_with("type not found");
        })) << ::testing::PrintToString(trace);
    }
}

}  // namespace
}  // namespace Velvane::Gameplay
