#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canvas/Bitmap.h"
#include "tests/gameplay/LookPictures.h"
#include "tests/gameplay/hero/HeroFixture.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/TestSupport.h"

// Pictures of level objects as the player sees them, in each of the seven chapter looks: a small
// level of item bags is played by a script of frames and touches, chosen frames are cropped around
// the object and laid side by side, and the strip is compared with its approved image under
// golden/ beside the test (VELVANE_UPDATE_GOLDEN=1 writes them anew).
namespace Velvane::Gameplay::Testing {

class LookPictures : public HeroFixture {
protected:
    // A crop of the frame around a level point (metres).
    Gfx::Bitmap Shot(Vector2 centre, int width, int height) const { return harness.Picture(centre, width, height); }

    // The strip of the family's chosen frames in the look matches its approved image.
    static ::testing::AssertionResult LooksAsApproved(const std::vector<Gfx::Bitmap>& frames,
                                                      const std::string& family, int chapter,
                                                      const char* folder = "tests/gameplay/objects/looks-b/golden") {
        Gfx::Bitmap strip = Velvane::Testing::LevelHarness::SideBySide(frames);
        return Velvane::Testing::MatchesGoldenImage(
            strip.View(),
            Velvane::Testing::SourcePath(folder) /
                (family + "-look" + std::to_string(chapter) + ".png"),
            LookTolerance);
    }
};

}  // namespace Velvane::Gameplay::Testing
