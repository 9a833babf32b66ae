#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "canvas/Bitmap.h"
#include "canvas/Surface.h"
#include "content/effects/particles/ParticleSystem.h"
#include "engine/core/Pelmora2DGame.h"
#include "engine/graphics/Color.h"
#include "engine/rendering/skia/SkiaRenderer.h"
#include "engine/visual/RootNode.h"
#include "engine/visual/LayerColor.h"
#include "gameplay/screen/VelvaneGame.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/level/LevelHarness.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Gameplay::Testing {

// The seven chapter looks a play screen takes, by chapter index: 0 and 2 the default look, 1 black,
// 3 white, 4 the art of "chapter5", 5 the ten-level chapter ("_7"), 6 the bonus chapter ("_6").
inline constexpr int LookCount = 7;

inline std::string LookName(int chapter) {
    static const char* const names[LookCount] = {"default", "black", "chapter2", "white",
                                                 "chapter5", "newfriend", "bonus"};
    return names[chapter];
}

// Pictures of a look are compared allowing 24 per channel: edges anti-aliased a little differently
// by another compiler or build stay within it, while a look's other colour (the black look's blue
// 1A4663 against black differs by 26 to 99 per channel), a part drawn on the other side or turned
// the other way, or one drawn behind another, moves whole pixels by far more.
inline constexpr int LookTolerance = 24;

// A plain blue-grey wall behind the level and no particle fall or flies in front of it, so that a
// picture shows the objects of the level alone, the dark ones too.
inline void AddBackdrop(VelvaneGame& game) {
    auto backdrop = Pelmora2D::Visual::Node::Create<Pelmora2D::Visual::LayerColor>(
        Pelmora2D::Graphics::Color(118, 136, 160), Pelmora2D::Pelmora2DGame::LoadSpriteData("menu/whitePixel"));
    game.LevelLayer()->AddChild(backdrop, -100);
    if (game.Particles()) {
        game.Particles()->SetVisible(false);
    }
}

// What the player sees around a level point (metres), as the harness's Picture gives it, drawn
// only inside the box: the frame goes through the game's renderer into a surface of the box's size
// under a translation, so a small picture costs little more than its pixels. Sprites land up to
// a few units of a channel away from the whole frame's pixels (texture samples at other offsets).
inline Gfx::Bitmap BoxPicture(Velvane::Testing::LevelHarness& harness, Pelmora2D::Vector2 centreMetres, int width,
                              int height) {
    constexpr int CanvasWidth = 1280;
    constexpr int CanvasHeight = 720;
    const Pelmora2D::Vector2 centre = harness.LevelToCanvas(centreMetres);
    const int left = static_cast<int>(std::lround(centre.X)) - width / 2;
    const int top = static_cast<int>(std::lround(centre.Y)) - height / 2;
    auto surface = Gfx::Surface::MakeRaster(width, height);
    Gfx::Canvas& canvas = *surface->GetCanvas();
    canvas.Clear(Gfx::ColorSetARGB(0, 0, 0, 0));
    canvas.Translate(static_cast<float>(-left), static_cast<float>(-top));
    canvas.ClipRect(Gfx::Rect::MakeWH(CanvasWidth, CanvasHeight));
    canvas.Clear(Gfx::ColorSetARGB(255, 0, 0, 0));
    auto& renderer =
        dynamic_cast<Pelmora2D::Rendering::Skia::SkiaRenderer&>(Pelmora2D::Pelmora2DGame::GameRenderer());
    renderer.SetTarget(&canvas, CanvasWidth, CanvasHeight);
    Pelmora2D::Pelmora2DGame::Instance()->Root().DrawAll();
    renderer.SetTarget(static_cast<Gfx::Canvas*>(nullptr), 0, 0);
    surface->Flush();
    Gfx::Bitmap picture(width, height);
    Gfx::CopyPixelRows(picture.View(), surface->PeekPixels(), 0, height);
    return picture;
}

// The strip of pictures against the stored image "golden/<name>.png" beside the test's folder.
inline ::testing::AssertionResult MatchesLookGolden(const std::vector<Gfx::Bitmap>& pictures,
                                                    const std::string& folder, const std::string& name) {
    Gfx::Bitmap strip = Velvane::Testing::LevelHarness::SideBySide(pictures);
    return Velvane::Testing::MatchesGoldenImage(
        strip.View(), ::Velvane::Testing::SourcePath("tests/gameplay") / folder / "golden" / (name + ".png"),
        LookTolerance);
}

}  // namespace Velvane::Gameplay::Testing
