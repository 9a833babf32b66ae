#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/effects/backgrounds/BackgroundChanger.h"
#include "engine/visual/Node.h"

namespace Velvane::Content::Effects {
namespace {

using Pelmora2D::Visual::Node;
using Pelmora2D::Visual::NodePtr;

std::vector<NodePtr> SevenBackgrounds() {
    std::vector<NodePtr> backgrounds;
    for (int i = 0; i < 7; ++i) {
        backgrounds.push_back(Node::Create<Node>());
    }
    return backgrounds;
}

// The cross-fade at carousel positions between and beyond the chapters: the chapter before at
// 1 - fraction, the next at the fraction, the rest hidden; each shown only while its opacity is at
// least 1/255.
TEST(BackgroundChangerTest, CrossFadeFractionsRoundTheCarousel) {
    struct Case {
        float position;
        int current;
        int next;
        float fraction;
    };
    const Case cases[] = {
        {0, 0, 1, 0},
        {2.25f, 2, 3, 0.25f},
        {6.5f, 6, 0, 0.5f},
        {-0.25f, 6, 0, 0.75f},
        {7, 0, 1, 0},
        {13.75f, 6, 0, 0.75f},
        {-7.5f, 6, 0, 0.5f},
        {3.999f, 3, 4, 0.9990001f},
        {4.002f, 4, 5, 0.0019998551f},
        // A hair below a whole turn reads as a whole turn in single precision: chapter 0.
        {-1e-7f, 0, 1, -1e-7f},
    };
    BackgroundChanger changer(SevenBackgrounds());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        changer.SetMenuPosition(c.position);
        changer.RefreshOpacity();
        EXPECT_EQ(changer.CurrentIndex(), c.current);
        EXPECT_EQ(changer.NextIndex(), c.next);
        EXPECT_FLOAT_EQ(changer.Fraction(), c.fraction);
        for (int i = 0; i < 7; ++i) {
            SCOPED_TRACE(i);
            const Node& background = *changer.Backgrounds()[static_cast<std::size_t>(i)];
            if (i == c.current || i == c.next) {
                const float opacity = i == c.current ? 1 - c.fraction : c.fraction;
                EXPECT_FLOAT_EQ(background.OpacityFloat(), std::clamp(opacity, 0.0f, 1.0f));
                EXPECT_EQ(background.Visible(), opacity * 255 >= 1);
            } else {
                EXPECT_FALSE(background.Visible());
            }
        }
    }
}

TEST(BackgroundChangerTest, ItShowsTheFirstChapterAtOnce) {
    BackgroundChanger changer(SevenBackgrounds());
    EXPECT_TRUE(changer.Backgrounds()[0]->Visible());
    EXPECT_EQ(changer.Backgrounds()[0]->OpacityFloat(), 1);
    EXPECT_FALSE(changer.Backgrounds()[1]->Visible());
}

}  // namespace
}  // namespace Velvane::Content::Effects
