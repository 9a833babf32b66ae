/*
 * Tests the intro an IntroPlayer plays on a fake play screen by stepping frames until given times
 * and reading back what it shows. The fixture makes the intro once, in its constructor, so
 * `elapsed` counts from the intro's creation and is never reset; every PlayUntil target is an
 * absolute time. VisibleTexts and VisibleSprites read the node tree at that moment. The tests
 * check the order and timing of the credit pairs, where a pair sits and how it fades, the text art
 * that depends on the language, and frames drawn by the renderer against stored images.
 */
#include <gtest/gtest.h>

#include "content/tables/Messages.h"
#include "content/tables/VelvaneConstants.h"
#include "controls/IntroPlayer.h"
#include "controls/VelvaneLabel.h"
#include "engine/core/Pelmora2DGame.h"
#include "engine/visual/Sprite.h"
#include "tests/controls/ControlsFixture.h"
#include "tests/support/GoldenImage.h"

namespace Velvane::Controls {
namespace {

using Content::Messages;
using Pelmora2D::Vector2;
using Pelmora2D::Visual::Node;
using Pelmora2D::Visual::Sprite;
using Testing::ControlsFixture;
using Testing::FakePlayScreen;

// An intro made for a play screen of a 1600 x 960 level, on the shown screen, with the time since
// it was made.
class IntroPlayerFixture : public ControlsFixture {
protected:
    explicit IntroPlayerFixture(const char* language = "en") : ControlsFixture(language) {
        intro = Node::Create<IntroPlayer>(play);
        screen->AddChild(intro, 0);
    }

    // Stops once `elapsed` is within half a frame of t, so summed FrameTime rounding neither adds
    // an extra frame nor skips the frame nearest t; a t already passed steps nothing.
    void PlayUntil(float t) {
        while (elapsed < t - FrameTime / 2) {
            Step();
            elapsed += FrameTime;
        }
    }

    // The texts of the labels the intro shows now, in the order they were added (those of a pair
    // title first).
    std::vector<std::string> VisibleTexts() const {
        std::vector<std::string> texts;
        // A label counts only if it is visible itself; the visibility of its parent pair is not
        // checked.
        auto collect = [&texts](const Node& node) {
            if (const auto* label = dynamic_cast<const VelvaneLabel*>(&node);
                label != nullptr && node.Visible()) {
                texts.push_back(label->TextString());
            }
        };
        // Walks two levels: a pair's labels are children of the pair node, while a single line
        // sits directly under the intro.
        for (const auto& child : intro->Children()) {
            collect(*child);
            for (const auto& grandchild : child->Children()) {
                collect(*grandchild);
            }
        }
        return texts;
    }

    // The sprites the intro shows now.
    std::vector<const Sprite*> VisibleSprites() const {
        std::vector<const Sprite*> sprites;
        // Only direct children are searched, because the text art and the logo are added straight
        // under the intro.
        for (const auto& child : intro->Children()) {
            if (const auto* sprite = dynamic_cast<const Sprite*>(child.get());
                sprite != nullptr && sprite->Visible()) {
                sprites.push_back(sprite);
            }
        }
        return sprites;
    }

    FakePlayScreen play;
    std::shared_ptr<IntroPlayer> intro;
    float elapsed = 0;
};

class IntroPlayerTest : public IntroPlayerFixture {};

TEST_F(IntroPlayerTest, ThreePairsFromTheDirectorToTheMusicThenTheLastLineAndTheLogo) {
    // For the 1600 x 960 level: 800 is half the width and 672 is 0.7 of the height.
    EXPECT_EQ(intro->TextCentre(), (Vector2{800, 672}));
    const auto text = [](std::string_view key) { return Messages::Localize(key); };
    const struct {
        float seconds;
        std::vector<std::string> texts;
        int sprites;
    } moments[] = {
        {1.9f, {}, 0},
        {2.1f, {text("DIRECTED_BY"), text("DIRECTED_BY_NAME")}, 0},
        {5.0f, {text("DIRECTED_BY"), text("DIRECTED_BY_NAME")}, 0},
        // Faded out 0.8 + 1.5 + 0.8 s after it came; the next pair comes 0.65 s later.
        {5.3f, {}, 0},
        {5.8f, {text("GRAPHICS_BY"), text("GRAPHICS_BY_NAME")}, 0},
        {9.6f, {text("MUSIC_BY"), text("MUSIC_BY_NAME")}, 0},
        {13.4f, {text("INSPIRED_BY")}, 1},
        {16.5f, {}, 0},
        {19.4f, {}, 1},
        {26.8f, {}, 1},
        {27.1f, {}, 0},
    };
    // Times are visited in increasing order because `elapsed` only grows.
    for (const auto& m : moments) {
        SCOPED_TRACE(m.seconds);
        PlayUntil(m.seconds);
        EXPECT_EQ(VisibleTexts(), m.texts);
        EXPECT_EQ(VisibleSprites().size(), static_cast<std::size_t>(m.sprites));
        // Ended turns true only after 27 s, between the last sprite check at 26.8 s and 27.1 s.
        EXPECT_EQ(intro->Ended(), m.seconds > 27);
    }
    // Once the intro has ended, no titles are left.
    EXPECT_TRUE(intro->Titles().empty());
}

TEST_F(IntroPlayerTest, APairStandsEitherSideOfTheCentreFullyVisibleForASecondAndAHalf) {
    PlayUntil(2.1f);
    // At 2.1 s the first pair is the intro's only child.
    ASSERT_EQ(intro->Children().Count(), 1u);
    const Node& pair = *intro->Children()[0];
    // The pair node holds the centre, and its two labels stand 10 units to either side of it.
    EXPECT_EQ(pair.Position(), intro->TextCentre());
    ASSERT_EQ(pair.Children().Count(), 2u);
    const auto& title = dynamic_cast<const VelvaneLabel&>(*pair.Children()[0]);
    const auto& name = dynamic_cast<const VelvaneLabel&>(*pair.Children()[1]);
    EXPECT_EQ(title.Position(), (Vector2{-10, 0}));
    EXPECT_EQ(name.Position(), (Vector2{10, 0}));
    // Right- and left-aligned; the two-line title is centred on its lines.
    EXPECT_EQ(title.Anchor(), (Vector2{1, 0.25f}));
    EXPECT_EQ(name.Anchor(), (Vector2{0, 0.5f}));
    EXPECT_EQ(title.Color(), Content::VelvaneConstants::InterfaceGreyColor);
    const struct {
        float seconds;
        float opacity;
    } fades[] = {{2.4f, 0.5f}, {2.85f, 1}, {4.3f, 1}, {4.7f, 0.5f}};
    for (const auto& f : fades) {
        SCOPED_TRACE(f.seconds);
        PlayUntil(f.seconds);
        EXPECT_NEAR(title.OpacityFloat(), f.opacity, 0.06f);
        EXPECT_NEAR(name.OpacityFloat(), f.opacity, 0.06f);
    }
    PlayUntil(5.3f);
    // After the fade-out the label is hidden, and its opacity is exactly zero rather than nearly
    // zero.
    EXPECT_FALSE(title.Visible());
    EXPECT_EQ(title.OpacityFloat(), 0.0f);
}

// The text art beside the last line only for languages shown with text art.
struct LanguageCase {
    const char* language;
    bool art;
};

class IntroPlayerLanguageTest : public IntroPlayerFixture,
                                public ::testing::WithParamInterface<LanguageCase> {
protected:
    // GetParam is already available in the constructor, so the base fixture builds the intro with
    // that language's messages.
    IntroPlayerLanguageTest() : IntroPlayerFixture(GetParam().language) {}
};

TEST_P(IntroPlayerLanguageTest, TheLastLineHasItsTextArtOnlyWhereTheLanguageTakesArt) {
    // At 14 s the last line, INSPIRED_BY, is on screen.
    PlayUntil(14.0f);
    const std::vector<const Sprite*> sprites = VisibleSprites();
    // English shows exactly one art sprite; the other listed languages show none. The last line's
    // text is checked either way.
    ASSERT_EQ(sprites.size(), GetParam().art ? 1u : 0u);
    if (GetParam().art) {
        EXPECT_EQ(sprites[0]->Data(), Pelmora2D::Pelmora2DGame::LoadSpriteData("level1/McInspired"));
        EXPECT_EQ(sprites[0]->Position(), intro->TextCentre());
    }
    EXPECT_EQ(VisibleTexts(), std::vector<std::string>{Messages::Localize("INSPIRED_BY")});
    // By 20 s the last line is gone and the logo is the only sprite, whatever the language.
    PlayUntil(20.0f);
    const std::vector<const Sprite*> logo = VisibleSprites();
    ASSERT_EQ(logo.size(), 1u);
    EXPECT_EQ(logo[0]->Data(), Pelmora2D::Pelmora2DGame::LoadSpriteData("level1/McIntroLogo"));
}

// Each test is named after its language code.
INSTANTIATE_TEST_SUITE_P(Languages, IntroPlayerLanguageTest,
                         ::testing::Values(LanguageCase{"en", true}, LanguageCase{"de", false},
                                           LanguageCase{"ja", false}, LanguageCase{"zh", false},
                                           LanguageCase{"ru", false}),
                         [](const auto& test) { return std::string(test.param.language); });

// A pair and the line before the logo drawn by the real renderer over a level scaled to the
// screen's height, as a play screen shows it, compared with stored frames exactly
// (VELVANE_UPDATE_GOLDEN=1 rewrites them).
class IntroPlayerGoldenTest : public IntroPlayerFixture, public ::testing::WithParamInterface<const char*> {
protected:
    IntroPlayerGoldenTest() : IntroPlayerFixture(GetParam()) {}
};

TEST_P(IntroPlayerGoldenTest, DrawsLikeTheStoredFrames) {
    const std::string language = GetParam();
    intro->SetScale(2.0f / 3.0f);
    // At 3 s the first pair is fully opaque (between 2.8 s and 4.3 s), so fading does not affect
    // the frame.
    PlayUntil(3);
    EXPECT_TRUE(Velvane::Testing::MatchesGoldenImage(DrawFrame(),
                                                     Here() / "golden" / ("intro-pair-" + language + ".png")));
    // At 14.5 s the last line is showing, together with any art its language takes.
    PlayUntil(14.5f);
    EXPECT_TRUE(Velvane::Testing::MatchesGoldenImage(
        DrawFrame(), Here() / "golden" / ("intro-inspired-" + language + ".png")));
}

INSTANTIATE_TEST_SUITE_P(Languages, IntroPlayerGoldenTest, ::testing::Values("en", "ru"),
                         [](const auto& test) { return std::string(test.param); });

}  // namespace
}  // namespace Velvane::Controls
