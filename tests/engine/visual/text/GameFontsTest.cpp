/*
 * Tests the game-wide fonts held by Pelmora2DGame (HasFonts, Fonts, LoadFonts), which LoadFonts
 * reads from "Content/fonts/fonts.json" through the initialized game's controller, and labels
 * built without an explicit registry, which take those fonts. The fixture stores the registry and
 * the real DejaVu file in memory and initializes a TestGame with the real renderer. The tests
 * check that labels need loaded fonts first, that a reload swaps in a new registry and disposes
 * the old face, that a failed reload keeps the previous fonts, and that labels holding a disposed
 * face move to the new fonts when they are next updated or drawn.
 */
#include <gtest/gtest.h>

#include "engine/content/ContentFormats.h"
#include "engine/core/ApplicationController.h"
#include "engine/core/Pelmora2DGame.h"
#include "engine/visual/text/FontRegistry.h"
#include "engine/visual/text/Label.h"
#include "tests/engine/visual/SceneFixture.h"
#include "tests/engine/visual/text/TextFixtures.h"
#include "tests/support/TestSupport.h"

// The game's fonts (Pelmora2DGame::Fonts and LoadFonts) and the labels made with them.
namespace Pelmora2D::Visual::Text {
namespace {

using Pelmora2D::Testing::FakeHost;
using Pelmora2D::Testing::MemoryFileLoader;
using Pelmora2D::Testing::TestGame;
using Velvane::Testing::ThrowsWithMessage;

// Both entries name the same font file and differ only in scale, so sizes under "ru" are expected
// to be 1.5 times those under "en".
constexpr const char* kRegistry = R"({"default": {"file": "DejaVuSans.ttf"},
                                      "ru": {"file": "DejaVuSans.ttf", "scale": 1.5}})";

// An initialized game whose renderer is the real one and whose files are in memory under the
// content root "Content". The labels stand under a root of the fixture's own.
class GameFontsTest : public Visual::Testing::SceneFixture {
protected:
    GameFontsTest() {
        files.files["Content/fonts/fonts.json"] = kRegistry;
        files.files["Content/fonts/DejaVuSans.ttf"] = Testing::ReadBytes(Testing::kDejaVuSans);
        game.Initialize(controller);
    }

    FakeHost host;
    MemoryFileLoader files;
    Rendering::Skia::SkiaRenderer skia;
    // Declared after host, files and skia, so those members already exist when the controller is
    // built with references to them.
    ApplicationController controller{host, nullptr, files, nullptr, skia, Content::ContentFormats::Default};
    TestGame game;
};

TEST_F(GameFontsTest, LabelsNeedLoadedFonts) {
    EXPECT_FALSE(Pelmora2DGame::HasFonts());
    const char* message = "LoadFonts must be called before labels are created.";
    // Fonts() and creating a Label both fail with the same message until LoadFonts has run.
    EXPECT_TRUE(ThrowsWithMessage<InvalidOperationException>([] { Pelmora2DGame::Fonts(); }, message));
    EXPECT_TRUE(ThrowsWithMessage<InvalidOperationException>(
        [] {
            Node::Create<Label>(14.0f, Vector2{0, 0});
        },
        message));

    Pelmora2DGame::LoadFonts("ru");
    EXPECT_EQ(Pelmora2DGame::Fonts().Scale(), 1.5f);
    EXPECT_EQ(Pelmora2DGame::Fonts().FontFileName(), "DejaVuSans.ttf");
    auto label = Node::Create<Label>(14.0f, Vector2{0, 0});
    EXPECT_EQ(label->Face(), Pelmora2DGame::Fonts().Face());
    // The line height is the font size times a fixed factor times the registry's scale of 1.5.
    EXPECT_EQ(label->LineHeight(), 14 * 1.7392857f * 1.5f);
}

// After the reload, Fonts() is a different registry object, the first registry's face is disposed,
// and the new face is not.
TEST_F(GameFontsTest, LoadingAgainDisposesThePreviousFontsAfterTheNewOnesLoaded) {
    Pelmora2DGame::LoadFonts("en");
    FontRegistry* first = &Pelmora2DGame::Fonts();
    std::shared_ptr<Graphics::IFontFace> firstFace = first->Face();
    Pelmora2DGame::LoadFonts("ru");
    EXPECT_NE(&Pelmora2DGame::Fonts(), first);
    EXPECT_TRUE(firstFace->IsDisposed());
    EXPECT_FALSE(Pelmora2DGame::Fonts().Face()->IsDisposed());
    EXPECT_EQ(Pelmora2DGame::Fonts().Scale(), 1.5f);
}

TEST_F(GameFontsTest, AFailedLoadKeepsThePreviousFontsInUse) {
    Pelmora2DGame::LoadFonts("en");
    FontRegistry* previous = &Pelmora2DGame::Fonts();
    struct Case {
        const char* what;
        const char* path;
        std::string bytes;  // empty: the file is removed
    };
    const Case cases[] = {
        {"registry missing", "Content/fonts/fonts.json", ""},
        {"registry not JSON", "Content/fonts/fonts.json", "{\"default\": "},
        {"registry without default", "Content/fonts/fonts.json", R"({"de": {"file": "DejaVuSans.ttf"}})"},
        {"font file missing", "Content/fonts/DejaVuSans.ttf", ""},
        {"font file corrupt", "Content/fonts/DejaVuSans.ttf", "not a font at all"},
    };
    // An empty bytes value means the file is removed. Each case restores the saved files
    // afterwards, so the next case starts from working content.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::map<std::string, std::string> saved = files.files;
        if (c.bytes.empty()) {
            files.files.erase(c.path);
        } else {
            files.files[c.path] = c.bytes;
        }
        EXPECT_THROW(Pelmora2DGame::LoadFonts("en"), Exception);
        files.files = saved;

        // Neither the registry nor its face changes after the throw, and a new label still lays
        // out text with them.
        ASSERT_EQ(&Pelmora2DGame::Fonts(), previous);
        EXPECT_FALSE(previous->Face()->IsDisposed());
        // Labels are still made and laid out with the previous fonts.
        auto label = Node::Create<Label>(14.0f, Vector2{0, 0});
        label->SetTextString("still here");
        root->AddChild(label);
        root->UpdateNode(0);
        EXPECT_GT(label->TextSize().X, 4);
        root->RemoveAllChildren();
    }
}

// After the reload to "ru", an update moves the label to the new face. The test removes 4 from
// both widths and expects the rest to scale by 1.5. Reloading "en" and only drawing also switches
// the face and restores the exact original width.
TEST_F(GameFontsTest, ALabelWhoseFaceWasDisposedTakesTheNewFonts) {
    Pelmora2DGame::LoadFonts("en");
    auto label = Node::Create<Label>(14.0f, Vector2{0, 0});
    label->SetTextString("Привет");
    root->AddChild(label);
    root->UpdateNode(0);
    const float oldWidth = label->TextSize().X;

    Pelmora2DGame::LoadFonts("ru");
    root->UpdateNode(0);
    EXPECT_EQ(label->Face(), Pelmora2DGame::Fonts().Face());
    EXPECT_EQ(label->LineHeight(), 14 * 1.7392857f * 1.5f);
    EXPECT_NEAR(label->TextSize().X - 4, (oldWidth - 4) * 1.5f, 1e-4f * oldWidth);

    // Also when the label is drawn before it is updated again.
    Pelmora2DGame::LoadFonts("en");
    root->DrawAll();
    EXPECT_EQ(label->Face(), Pelmora2DGame::Fonts().Face());
    EXPECT_EQ(label->TextSize().X, oldWidth);
}

// LoadFonts throws both before any game exists and with a game that was never initialized, and
// HasFonts stays false.
TEST(GameFontsWithoutControllerTest, LoadingNeedsAnInitializedGame) {
    EXPECT_THROW(Pelmora2DGame::LoadFonts("en"), InvalidOperationException);
    TestGame game;
    EXPECT_THROW(Pelmora2DGame::LoadFonts("en"), InvalidOperationException);
    EXPECT_FALSE(Pelmora2DGame::HasFonts());
}

}  // namespace
}  // namespace Pelmora2D::Visual::Text
