#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "canvas/Bitmap.h"
#include "canvas/Canvas.h"
#include "canvas/Surface.h"
#include "canvas/codec/Png.h"
#include "engine/visual/BatchSelector.h"
#include "engine/visual/RootNode.h"
#include "engine/visual/text/Label.h"
#include "tests/engine/visual/text/TextFixtures.h"

// Labels in English (DejaVu Sans) and Russian (DejaVu Serif, the registry's "ru" entry) drawn by the
// real renderer into an offscreen canvas, under a root placed as the game places its root (origin
// bottom-left, y up), compared with a stored image exactly: the canvas and its text rasteriser are
// deterministic. On a mismatch the actual image and a difference image (changed pixels white on
// black) are written into "golden-failures" in the test's build folder. VELVANE_UPDATE_GOLDEN=1
// rewrites the stored image instead.
namespace Pelmora2D::Visual::Text {
namespace {

namespace fs = std::filesystem;
namespace Gfx = Velvane::Gfx;

constexpr int kWidth = 320;
constexpr int kHeight = 160;

fs::path GoldenFolder() {
    return fs::path(__FILE__).parent_path() / "golden";
}

bool WritePng(const fs::path& path, const Gfx::PixmapView& pixels) {
    std::vector<std::uint8_t> bytes;
    if (!Gfx::EncodePng(pixels, &bytes)) {
        return false;
    }
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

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

    const Gfx::PixmapView actual = surface->PeekPixels();
    const fs::path golden = GoldenFolder() / "labels.png";
    const char* update = std::getenv("VELVANE_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        ASSERT_TRUE(WritePng(golden, actual));
        GTEST_SKIP() << "rewrote " << golden;
    }

    std::ifstream in(golden, std::ios::binary);
    ASSERT_TRUE(in) << "missing " << golden << " (VELVANE_UPDATE_GOLDEN=1 creates it)";
    const std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    auto codec = Gfx::PngCodec::Open(bytes);
    ASSERT_NE(codec, nullptr);
    Gfx::Bitmap expected;
    ASSERT_TRUE(codec->Decode(&expected));
    ASSERT_EQ(expected.Width(), actual.width);
    ASSERT_EQ(expected.Height(), actual.height);

    // The stored image went through PNG and back: compare the actual one the same way.
    std::vector<std::uint8_t> actualBytes;
    ASSERT_TRUE(Gfx::EncodePng(actual, &actualBytes));
    Gfx::Bitmap roundTripped;
    ASSERT_TRUE(Gfx::PngCodec::Open(actualBytes)->Decode(&roundTripped));

    Gfx::Bitmap diff(actual.width, actual.height);
    int differing = 0;
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            const bool same = roundTripped.PixelAt(x, y) == expected.PixelAt(x, y);
            differing += same ? 0 : 1;
            reinterpret_cast<std::uint32_t*>(diff.Pixels())[y * actual.width + x] =
                same ? 0xFF000000u : 0xFFFFFFFFu;
        }
    }
    if (differing > 0) {
        const fs::path folder = fs::current_path() / "golden-failures";
        fs::create_directories(folder);
        WritePng(folder / "labels-actual.png", actual);
        WritePng(folder / "labels-diff.png", diff.View());
        ADD_FAILURE() << differing << " pixels differ from " << golden << "; see " << folder;
    }
    english->Dispose();
    russian->Dispose();
}

}  // namespace
}  // namespace Pelmora2D::Visual::Text
