#include <gtest/gtest.h>

#include <filesystem>

#include "canvas/Surface.h"
#include "tests/canvas/TestScenes.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/TestSupport.h"

// Whole scenes compared with stored images, exactly: the canvas is deterministic and its SSE2 and
// AVX2 kernels agree to the bit, so any difference is a change of behaviour. On a mismatch the
// actual image and a difference image (changed pixels white on black) are written beside the test
// binary, into "golden-failures". VELVANE_UPDATE_GOLDEN=1 rewrites the stored images instead.
namespace Velvane::Gfx {
namespace {

namespace fs = std::filesystem;

fs::path GoldenFolder() {
    return Velvane::Testing::SourcePath("tests/canvas/golden");
}

class GoldenSceneTest : public ::testing::TestWithParam<Testing::TestScene> {};

TEST_P(GoldenSceneTest, MatchesItsStoredImage) {
    const Testing::TestScene& scene = GetParam();
    auto surface = Surface::MakeRaster(Testing::kSceneWidth, Testing::kSceneHeight);
    scene.draw(*surface->GetCanvas());
    const PixmapView actual = surface->PeekPixels();
    const fs::path golden = GoldenFolder() / (scene.name + ".png");

    EXPECT_TRUE(Velvane::Testing::MatchesGoldenImage(actual, golden));
}

INSTANTIATE_TEST_SUITE_P(Scenes, GoldenSceneTest, ::testing::ValuesIn(Testing::TestScenes()),
                         [](const auto& scene) { return scene.param.name; });

}  // namespace
}  // namespace Velvane::Gfx
