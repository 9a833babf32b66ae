#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "canvas/Surface.h"
#include "canvas/codec/Png.h"
#include "tests/canvas/TestScenes.h"

// Whole scenes compared with stored images, exactly: the canvas is deterministic and its SSE2 and
// AVX2 kernels agree to the bit, so any difference is a change of behaviour. On a mismatch the
// actual image and a difference image (changed pixels white on black) are written beside the test
// binary, into "golden-failures". VELVANE_UPDATE_GOLDEN=1 rewrites the stored images instead.
namespace Velvane::Gfx {
namespace {

namespace fs = std::filesystem;

fs::path GoldenFolder() {
    return fs::path(__FILE__).parent_path() / "golden";
}

bool WritePng(const fs::path& path, const PixmapView& pixels) {
    std::vector<std::uint8_t> bytes;
    if (!EncodePng(pixels, &bytes)) {
        return false;
    }
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

class GoldenSceneTest : public ::testing::TestWithParam<Testing::TestScene> {};

TEST_P(GoldenSceneTest, MatchesItsStoredImage) {
    const Testing::TestScene& scene = GetParam();
    auto surface = Surface::MakeRaster(Testing::kSceneWidth, Testing::kSceneHeight);
    scene.draw(*surface->GetCanvas());
    const PixmapView actual = surface->PeekPixels();
    const fs::path golden = GoldenFolder() / (scene.name + ".png");

    const char* update = std::getenv("VELVANE_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        ASSERT_TRUE(WritePng(golden, actual));
        GTEST_SKIP() << "rewrote " << golden;
    }

    std::ifstream in(golden, std::ios::binary);
    ASSERT_TRUE(in) << "missing " << golden << " (VELVANE_UPDATE_GOLDEN=1 creates it)";
    const std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    auto codec = PngCodec::Open(bytes);
    ASSERT_NE(codec, nullptr);
    Bitmap expected;
    ASSERT_TRUE(codec->Decode(&expected));
    ASSERT_EQ(expected.Width(), actual.width);
    ASSERT_EQ(expected.Height(), actual.height);

    // The stored image went through unpremultiplied PNG and back: compare the same way.
    std::vector<std::uint8_t> actualBytes;
    ASSERT_TRUE(EncodePng(actual, &actualBytes));
    Bitmap roundTripped;
    ASSERT_TRUE(PngCodec::Open(actualBytes)->Decode(&roundTripped));

    Bitmap diff(actual.width, actual.height);
    int differing = 0;
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            const bool same = roundTripped.PixelAt(x, y) == expected.PixelAt(x, y);
            differing += !same;
            reinterpret_cast<std::uint32_t*>(diff.Pixels())[y * actual.width + x] =
                same ? 0xFF000000u : 0xFFFFFFFFu;
        }
    }
    if (differing > 0) {
        const fs::path folder = fs::current_path() / "golden-failures";
        fs::create_directories(folder);
        WritePng(folder / (scene.name + "-actual.png"), actual);
        WritePng(folder / (scene.name + "-diff.png"), diff.View());
        ADD_FAILURE() << differing << " pixels differ from " << golden << "; see " << folder;
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, GoldenSceneTest, ::testing::ValuesIn(Testing::TestScenes()),
                         [](const auto& scene) { return scene.param.name; });

}  // namespace
}  // namespace Velvane::Gfx
