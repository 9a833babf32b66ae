#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "canvas/Bitmap.h"
#include "content/effects/particles/ParticleSystem.h"
#include "engine/core/Pelmora2DGame.h"
#include "engine/graphics/Color.h"
#include "engine/visual/LayerColor.h"
#include "gameplay/screen/VelvaneGame.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/level/LevelHarness.h"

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

// The strip of pictures against the stored image "golden/<name>.png" beside the test's folder.
inline ::testing::AssertionResult MatchesLookGolden(const std::vector<Gfx::Bitmap>& pictures,
                                                    const std::string& folder, const std::string& name) {
    Gfx::Bitmap strip = Velvane::Testing::LevelHarness::SideBySide(pictures);
    return Velvane::Testing::MatchesGoldenImage(
        strip.View(), std::filesystem::path(VELVANE_GAMEPLAY_TESTS_DIR) / folder / "golden" / (name + ".png"),
        LookTolerance);
}

}  // namespace Velvane::Gameplay::Testing
