#include <gtest/gtest.h>

#include "engine/visual/text/Label.h"
#include "tests/engine/visual/SceneFixture.h"
#include "tests/engine/visual/text/TextFixtures.h"
#include "tests/support/TestSupport.h"

namespace Pelmora2D::Visual::Text {
namespace {

using Pelmora2D::Testing::MemoryFileLoader;
using Testing::FreeTypeReference;

// Labels in DejaVu Sans (the real renderer's face) under a root of their own that draws into a
// recording renderer. Expected widths and ascents are FreeType's own numbers.
class LabelTest : public Visual::Testing::SceneFixture {
protected:
    explicit LabelTest(Vector2 axisSigns = {1, 1}) : SceneFixture(axisSigns) {
        Testing::AddDejaVuFonts(files, R"({"default": {"file": "DejaVuSans.ttf"},
                                           "ru": {"file": "DejaVuSans.ttf", "scale": 1.5}})");
        fonts = FontRegistry::Load(&files, "fonts", "en", Testing::RendererFactory(skia));
    }
    ~LabelTest() override { fonts->Dispose(); }

    std::shared_ptr<Label> AddLabel(std::string_view text, float fontSize = 14, Vector2 box = {0, 0}) {
        auto label = Node::Create<Label>(*fonts, fontSize, box);
        label->SetTextString(text);
        root->AddChild(label);
        return label;
    }

    // Line width as the layout measures it: FreeType's advance at the label's size, plus the margins.
    float Width(const Label& label, std::string_view text) const {
        return static_cast<float>(freeType.Advance(text, label.EmSize())) + 4;
    }
    float Ascent(const Label& label) const { return static_cast<float>(freeType.Ascent(label.EmSize())); }

    // The line transform without the world and screen matrices: scale (1, ys) then the line's
    // translation, so M22 is ys and (M41, M42) the baseline origin in the label's units. The labels
    // here stand at the root's origin, so their world matrix is the identity.
    Matrix4x4 LineMatrix(std::size_t call) const {
        // The screen matrix flattens z, so undo its 2D part by hand: clip (x', y') back to design
        // units, x = (x' + 1) w / 2, y = (1 - y') h / 2.
        const Vector2 size = root->ScreenSize();
        Matrix4x4 clipToDesign = Matrix4x4::CreateScale(size.X / 2, -size.Y / 2, 1);
        clipToDesign.M41 = size.X / 2;
        clipToDesign.M42 = size.Y / 2;
        return renderer.Texts.at(call).Transform * clipToDesign;
    }

    Rendering::Skia::SkiaRenderer skia;
    MemoryFileLoader files;
    std::unique_ptr<FontRegistry> fonts;
    FreeTypeReference freeType;
};

class FlippedLabelTest : public LabelTest {
protected:
    FlippedLabelTest() : LabelTest({1, -1}) {}
};

TEST_F(LabelTest, ALabelStartsWithTheRegistrysFaceAndLineHeight) {
    auto label = Node::Create<Label>(*fonts, 14.0f, Vector2{120, 40});
    EXPECT_EQ(label->Face(), fonts->Face());
    EXPECT_EQ(label->LineHeight(), 14 * 1.7392857f);
    EXPECT_EQ(label->EmSize(), fonts->GetEmSize(label->LineHeight()));
    EXPECT_EQ(label->FontSize(), 14);
    EXPECT_EQ(label->BoxSize(), Vector2(120, 40));
    EXPECT_EQ(label->Anchor(), Vector2(0, 0));
    EXPECT_EQ(label->Align(), TextAlign::Left);
    EXPECT_EQ(label->ColorAmount(), 1);
    EXPECT_FALSE(label->UpdateChildren());
    EXPECT_TRUE(label->TextDirty());
    EXPECT_TRUE(label->Lines().empty());
    EXPECT_EQ(label->Size(), Vector2(0, 0));

    fonts->Dispose();
    fonts = FontRegistry::Load(&files, "fonts", "RU", Testing::RendererFactory(skia));
    auto scaled = Node::Create<Label>(*fonts, 14.0f, Vector2{0, 0});
    EXPECT_EQ(scaled->LineHeight(), 14 * 1.7392857f * 1.5f);
}

TEST_F(LabelTest, TextIsLaidOutOnlyByAnUpdateOnStage) {
    auto label = Node::Create<Label>(*fonts, 14.0f, Vector2{0, 0});
    label->SetTextString("Hello");
    label->UpdateNode(0);
    EXPECT_TRUE(label->Lines().empty());
    EXPECT_TRUE(label->TextDirty());

    root->AddChild(label);
    EXPECT_TRUE(label->Lines().empty());
    root->UpdateNode(0);
    ASSERT_EQ(label->Lines().size(), 1u);
    EXPECT_FALSE(label->TextDirty());
    EXPECT_FLOAT_EQ(label->TextSize().X, Width(*label, "Hello"));
    EXPECT_FLOAT_EQ(label->TextSize().Y, 4 + label->LineHeight());
    EXPECT_EQ(label->Size(), label->TextSize());
    // Without AutoSize the box keeps its size.
    EXPECT_EQ(label->BoxSize(), Vector2(0, 0));

    label->SetAutoSize(true);
    root->UpdateNode(0);
    EXPECT_EQ(label->BoxSize(), label->TextSize());
}

TEST_F(LabelTest, EditingTheTextMarksItForTheNextLayout) {
    auto label = AddLabel("");
    root->UpdateNode(0);
    label->AppendLine("Level");
    EXPECT_TRUE(label->TextDirty());
    label->AppendFormat("Score: {0:N0}", 12345);
    EXPECT_EQ(label->TextString(), "Level\nScore: 12,345");
    label->AppendFormat(" / {0}", 0.1f);
    EXPECT_EQ(label->TextString(), "Level\nScore: 12,345 / 0.1");
    root->UpdateNode(0);
    ASSERT_EQ(label->Lines().size(), 2u);
    EXPECT_EQ(label->Lines()[1].Text, "Score: 12,345 / 0.1");

    // A bad format fails and leaves the text alone.
    EXPECT_THROW(label->AppendFormat("{1}", 5), FormatException);
    EXPECT_EQ(label->TextString(), "Level\nScore: 12,345 / 0.1");
    EXPECT_FALSE(label->TextDirty());

    label->SetLineSpacing(0);
    EXPECT_FALSE(label->TextDirty());
    label->SetLineSpacing(-6);
    EXPECT_TRUE(label->TextDirty());
    root->UpdateNode(0);
    EXPECT_FLOAT_EQ(label->TextSize().Y, 4 + 2 * (label->LineHeight() - 6));
}

TEST_F(LabelTest, EachLineIsDrawnWithItsBaselineBelowTheTopOfItsSlot) {
    auto label = AddLabel("Hello\n\nWorld");
    label->SetLineSpacing(3);
    label->SetColor(Graphics::Color(255, 0, 0, 255));
    label->SetOpacityFloat(0.5f);
    root->UpdateNode(0);
    root->DrawAll();

    // The empty middle line is not drawn.
    ASSERT_EQ(renderer.Texts.size(), 2u);
    EXPECT_EQ(renderer.Texts[0].Text, "Hello");
    EXPECT_EQ(renderer.Texts[1].Text, "World");
    const float step = label->LineHeight() + 3;
    const std::size_t slots[] = {0, 2};
    for (std::size_t call = 0; call < 2; ++call) {
        SCOPED_TRACE(call);
        EXPECT_EQ(renderer.Texts[call].Size, label->EmSize());
        EXPECT_EQ(renderer.Texts[call].Color, Graphics::Color(255, 0, 0, 127));
        const Matrix4x4 m = LineMatrix(call);
        EXPECT_NEAR(m.M22, 1, 1e-5);
        EXPECT_NEAR(m.M41, 2, 1e-3);
        EXPECT_NEAR(m.M42, step * static_cast<float>(slots[call]) - Ascent(*label) + 2, 1e-3);
    }
}

TEST_F(LabelTest, LinesAreAlignedInTheBoxAndTheBoundsFollow) {
    struct Case {
        TextAlign align;
        float factor;  // share of (box width - line width) the line moves right
    };
    for (const Case& c :
         {Case{TextAlign::Left, 0}, Case{TextAlign::Center, 0.5f}, Case{TextAlign::Right, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.align));
        renderer.Clear();
        root->RemoveAllChildren();
        auto label = AddLabel("ab\nabcdef", 14, {200, 0});
        label->SetAlign(c.align);
        root->UpdateNode(0);
        root->DrawAll();
        ASSERT_EQ(renderer.Texts.size(), 2u);
        const float widths[] = {Width(*label, "ab"), Width(*label, "abcdef")};
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_NEAR(LineMatrix(i).M41, 2 + c.factor * (200 - widths[i]), 1e-3);
        }
        const RectangleFloat bounds = label->Bounds();
        EXPECT_FLOAT_EQ(bounds.X, c.factor * (200 - label->TextSize().X));
        EXPECT_EQ(bounds.Width, label->TextSize().X);

        // Bounds of the box instead of the text: the box stays where it is.
        label->SetBoundsFollowText(false);
        EXPECT_EQ(label->Size(), Vector2(200, 0));
        EXPECT_EQ(label->Bounds(), RectangleFloat(0, 0, 200, 0));
    }
}

TEST_F(LabelTest, TheAnchorMovesTheTextBackByItsShareOfTheSize) {
    auto label = AddLabel("Hi");
    label->SetAnchor({0.5f, 1});
    root->UpdateNode(0);
    root->DrawAll();
    const Vector2 size = label->TextSize();
    EXPECT_NEAR(LineMatrix(0).M41, -0.5f * size.X + 2, 1e-3);
    EXPECT_NEAR(LineMatrix(0).M42, -size.Y - Ascent(*label) + 2, 1e-3);
    EXPECT_EQ(label->Bounds(), RectangleFloat(-0.5f * size.X, -size.Y, size.X, size.Y));
}

TEST_F(FlippedLabelTest, UnderAFlippedRootTheTextIsMirroredBackUpright) {
    auto label = AddLabel("one\ntwo");
    root->UpdateNode(0);
    root->DrawAll();
    ASSERT_EQ(renderer.Texts.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const Matrix4x4 m = LineMatrix(i);
        EXPECT_NEAR(m.M22, -1, 1e-5);
        EXPECT_NEAR(m.M41, 2, 1e-3);
        // Lines go down the screen, which is -y under the flipped root.
        EXPECT_NEAR(m.M42, -(label->LineHeight() * static_cast<float>(i) - Ascent(*label)) + 2, 1e-3);
    }
    // The anchor (0, 0) is the top-left of the text on screen: the bounds reach down (-y).
    EXPECT_EQ(label->Bounds(),
              RectangleFloat(0, -label->TextSize().Y, label->TextSize().X, label->TextSize().Y));
}

TEST_F(LabelTest, SpritesDrawnBeforeALabelAreSubmittedBeforeItsText) {
    auto texture = MakeTexture();
    AddSprite(texture);
    AddLabel("text");
    AddSprite(texture);
    root->UpdateNode(0);
    root->DrawAll();
    EXPECT_EQ(renderer.Journal, (std::vector<std::string>{"triangles", "text", "triangles"}));

    // A label without lines (not laid out yet) leaves the run of sprites alone.
    renderer.Clear();
    root->RemoveAllChildren();
    AddSprite(texture);
    AddLabel("text");
    AddSprite(texture);
    root->DrawAll();
    EXPECT_EQ(renderer.Journal, (std::vector<std::string>{"triangles"}));
    EXPECT_EQ(renderer.Triangles[0].Indices.size(), 12u);
}

TEST_F(LabelTest, APendingLineAnchorBecomesTheAnchorPerLine) {
    auto label = AddLabel("a\nb");
    label->SetLineAnchor(0.5f);
    root->UpdateNode(0);
    EXPECT_EQ(label->Anchor(), Vector2(0, 0.25f));
    EXPECT_FALSE(label->LineAnchor());

    // Setting the anchor drops a pending request.
    label->SetLineAnchor(0.5f);
    label->SetAnchor({0, 1});
    root->UpdateNode(0);
    EXPECT_EQ(label->Anchor(), Vector2(0, 1));

    // Without lines the request is dropped and the anchor stays.
    auto offStage = Node::Create<Label>(*fonts, 14.0f, Vector2{0, 0});
    offStage->SetLineAnchor(0.5f);
    offStage->UpdateNode(0);
    EXPECT_FALSE(offStage->LineAnchor());
    EXPECT_EQ(offStage->Anchor(), Vector2(0, 0));
}

TEST_F(LabelTest, ALabelWatchingTheMouseRegistersAgainWithItsNewBounds) {
    Pelmora2D::Testing::TestGame game;
    Pelmora2D::Testing::RecordingRegistries registries;
    game.SetInputRegistries(registries.All());
    auto label = AddLabel("text");
    label->SetProcessMouseOver(true);
    EXPECT_EQ(registries.log, (std::vector<std::string>{"over+"}));
    root->UpdateNode(0);
    EXPECT_EQ(registries.log, (std::vector<std::string>{"over+", "over-", "over+"}));
    // No layout, no new registration.
    root->UpdateNode(0);
    EXPECT_EQ(registries.log.size(), 3u);
    root->RemoveAllChildren();
}

}  // namespace
}  // namespace Pelmora2D::Visual::Text
