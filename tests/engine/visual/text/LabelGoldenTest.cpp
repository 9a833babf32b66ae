#include <gtest/gtest.h>

#include <filesystem>

#include "canvas/Canvas.h"
#include "canvas/Surface.h"
#include "engine/visual/BatchSelector.h"
#include "engine/visual/RootNode.h"
#include "engine/visual/text/Label.h"
#include "tests/engine/visual/text/TextFixtures.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/TestSupport.h"

// Labels in English (DejaVu Sans) and Russian (DejaVu Serif, the registry's "ru" entry) drawn by
// the real renderer into an offscreen canvas, under a root placed as the game places its root
// (origin bottom-left, y up), compared with a stored image exactly: the canvas and its text
// rasteriser are deterministic. On a mismatch the actual and difference images go to
// "golden-failures" in the test's build folder (GoldenImage.h); VELVANE_UPDATE_GOLDEN=1 rewrites
// the stored image.
namespace Pelmora2D::Visual::Text {
namespace {

namespace fs = std::filesystem;
namespace Gfx = Velvane::Gfx;

constexpr int kWidth = 320;
constexpr int kHeight = 160;

std::unique_ptr<FontRegistry> LoadFonts(Pelmora2D::Testing::MemoryFileLoader& files, const char* language,
                                        Rendering::Skia::SkiaRenderer& renderer) {
    return FontRegistry::Load(&files, "fonts", language, Testing::RendererFactory(renderer));
}

TEST(LabelGoldenTest, LabelsInTwoLanguagesMatchTheStoredImage) {
    Pelmora2D::Testing::MemoryFileLoader files;
    Testing::AddDejaVuFonts(files, R"({"default": {"file": "DejaVuSans.ttf"},
                                       "ru": {"file": "DejaVuSerif.ttf", "scale": 1.1}})");
    files.files["fonts/DejaVuSerif.ttf"] =
        Testing::ReadBytes("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf");
    Rendering::Skia::SkiaRenderer renderer;
    std::unique_ptr<FontRegistry> english = LoadFonts(files, "en", renderer);
    std::unique_ptr<FontRegistry> russian = LoadFonts(files, "ru", renderer);

    BatchSelector selector(Graphics::BlendMode::AlphaBlend, Graphics::SamplerMode::LinearClamp);
    selector.SetRenderer(&renderer);
    auto root = Node::Create<RootNode>(kWidth, kHeight, Vector2{1, -1}, selector);
    root->SetPosition({0, static_cast<float>(kHeight)});
    root->SetScaleY(-1);

    auto title = Node::Create<Label>(*english, 14.0f, Vector2{0, 0});
    title->SetTextString("Hello, world!\nLevel 3: score ");
    title->AppendFormat("{0:N0}", 12500);
    title->SetPosition({8, 152});
    root->AddChild(title);

    auto centred = Node::Create<Label>(*russian, 12.0f, Vector2{304, 0});
    centred->SetTextString("Привет, мир!\nУровень 3 — счёт 12 500");
    centred->SetAlign(TextAlign::Center);
    centred->SetColor(Graphics::Color(255, 220, 90));
    centred->SetPosition({8, 92});
    root->AddChild(centred);

    auto tilted = Node::Create<Label>(*russian, 10.0f, Vector2{0, 0});
    tilted->SetTextString("Ёлка");
    tilted->SetAnchor({0.5f, 0.5f});
    tilted->SetColor(Graphics::Color(120, 200, 255));
    tilted->SetOpacityFloat(0.75f);
    tilted->SetRotation(0.3f);
    tilted->SetPosition({60, 24});
    root->AddChild(tilted);

    auto right = Node::Create<Label>(*english, 9.0f, Vector2{150, 0});
    right->SetTextString("right\naligned text");
    right->SetAlign(TextAlign::Right);
    right->SetPosition({162, 40});
    root->AddChild(right);

    auto surface = Gfx::Surface::MakeRaster(kWidth, kHeight);
    surface->GetCanvas()->Clear(0xFF203040u);
    renderer.SetTarget(surface->GetCanvas(), kWidth, kHeight);
    root->UpdateNode(0);
    root->DrawAll();
    renderer.SetTarget(static_cast<Gfx::Canvas*>(nullptr), 0, 0);

    EXPECT_TRUE(Velvane::Testing::MatchesGoldenImage(
        surface->PeekPixels(), Velvane::Testing::SourcePath("tests/engine/visual/text/golden/labels.png")));
    english->Dispose();
    russian->Dispose();
}

}  // namespace
}  // namespace Pelmora2D::Visual::Text
