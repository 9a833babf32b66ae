#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canvas/Bitmap.h"
#include "tests/gameplay/hero/HeroFixture.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/TestSupport.h"

// Pictures of level objects as the player sees them, in each of the seven chapter looks: a small
// level of item bags is played by a script of frames and touches, chosen frames are cropped around
// the object and laid side by side, and the strip is compared with its approved image under
// golden/ beside the test (VELVANE_UPDATE_GOLDEN=1 writes them anew).
namespace Velvane::Gameplay::Testing {

// Chapter indices 0 to 6: 1 is the black look, 3 the white one, 4 the fourth look ("_5" art), 5 the
// ten-level chapter ("_7" art), 6 the bonus chapter ("_6" art); 0 and 2 take the default look.
inline constexpr int LookCount = 7;

// The largest difference allowed in a channel of a pixel. The drawing is deterministic (the level
// seeds the shared generator and the frame time is fixed), so this only absorbs rounding of a
// renderer change; a wrong colour, a mirrored or turned object or a changed draw order moves whole
// areas of pixels by far more than 24 levels.
inline constexpr int PictureTolerance = 24;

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
            PictureTolerance);
    }
};

}  // namespace Velvane::Gameplay::Testing
