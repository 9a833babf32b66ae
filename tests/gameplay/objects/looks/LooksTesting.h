#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "canvas/Bitmap.h"
#include "content/effects/particles/ParticleSystem.h"
#include "engine/core/Pelmora2DGame.h"
#include "engine/visual/LayerColor.h"
#include "gameplay/screen/VelvaneGame.h"
#include "tests/gameplay/LookPictures.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/level/LevelHarness.h"
#include "tests/support/TestSupport.h"

// Pictures of level objects as the player sees them, in each of the seven chapter looks, compared
// with approved images in golden/ beside the tests.
namespace Velvane::Gameplay::Testing {

// The harness canvas of the picture tests: the 960 x 540 pixel fixture levels are drawn at two
// thirds, 20 canvas pixels a metre, so that a crop of an object stays small.
inline constexpr int PictureCanvasWidth = 640;
inline constexpr int PictureCanvasHeight = 360;

// Behind the level, a flat tan in place of the chapter's background pictures (the fixture levels
// have none, and the harness clears to black, on which the black bands would not show); the
// chapter's falling particles (snow, lights, leaves) are hidden, so that a crop shows the objects
// and nothing that drifts across them.
inline void Backdrop(VelvaneGame& game) {
    auto backdrop = Pelmora2D::Visual::Node::Create<Pelmora2D::Visual::LayerColor>(
        Pelmora2D::Graphics::Color(160, 140, 110), Pelmora2D::Pelmora2DGame::LoadSpriteData("menu/whitePixel"));
    game.LevelLayer()->AddChild(backdrop, -20);
    if (const auto& particles = game.Particles()) {
        particles->SetVisible(false);
    }
}

struct LookNamer {
    std::string operator()(const ::testing::TestParamInfo<int>& info) const { return LookName(info.param); }
};

// Rows of pictures (each row left to right), stacked top to bottom, left-aligned.
inline Gfx::Bitmap Grid(const std::vector<std::vector<Gfx::Bitmap>>& rows) {
    std::vector<Gfx::Bitmap> strips;
    int width = 0;
    int height = 0;
    for (const auto& row : rows) {
        strips.push_back(Velvane::Testing::LevelHarness::SideBySide(row));
        width = std::max(width, strips.back().Width());
        height += strips.back().Height();
    }
    Gfx::Bitmap grid(width, height);
    const Gfx::PixmapView out = grid.View();
    int top = 0;
    for (const Gfx::Bitmap& strip : strips) {
        for (int y = 0; y < strip.Height(); ++y) {
            std::memcpy(out.Row(top + y), strip.Pixels() + static_cast<std::size_t>(y) * strip.RowBytes(),
                        strip.RowBytes());
        }
        top += strip.Height();
    }
    return grid;
}

// The picture against golden/<family>-<look>.png.
inline ::testing::AssertionResult LooksLikeApproved(Gfx::Bitmap picture, const std::string& family, int chapter) {
    return Velvane::Testing::MatchesGoldenImage(picture.View(),
                                                ::Velvane::Testing::SourcePath("tests/gameplay") / "objects" /
                                                    "looks" / "golden" / (family + "-" + LookName(chapter) + ".png"),
                                                LookTolerance);
}

}  // namespace Velvane::Gameplay::Testing
