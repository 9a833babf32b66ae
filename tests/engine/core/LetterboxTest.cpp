/*
 * Checks that Letterbox fits a logical size into a window: the uniform scale, the centring offset,
 * the pixel-per-point ratio, and the refusal of any size that is not positive, including its
 * message and the text of the offending value.
 */
#include "engine/core/Letterbox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/util/Exceptions.h"
#include "tests/support/TestSupport.h"

namespace Pelmora2D {
namespace {

using Velvane::Testing::ThrowsWithMessage;

TEST(LetterboxTest, WideWindowGetsBarsLeftAndRight) {
    // The expected scale is the smaller of 1920 / 800 = 2.4 and 1080 / 600 = 1.8. The scaled width
    // of 1440 leaves (1920 - 1440) / 2 = 240 on each side.
    Letterbox box({800, 600}, {1920, 1080}, {1920, 1080});
    EXPECT_FLOAT_EQ(box.Scale, 1.8f);
    EXPECT_EQ(box.Offset, Vector2(240, 0));
    EXPECT_EQ(box.PixelRatio, Vector2(1, 1));
    EXPECT_EQ(box.LogicalSize, Vector2(800, 600));
    EXPECT_EQ(box.WindowSize, Vector2(1920, 1080));
}

TEST(LetterboxTest, TallWindowWithHighDensityGetsBarsAboveAndBelow) {
    // A window of 400 x 600 points on a display of two pixels per point.
    Letterbox box({800, 600}, {400, 600}, {800, 1200});
    // The scale is measured in pixels: the smaller of 800 / 800 = 1 and 1200 / 600 = 2. The
    // leftover height (1200 - 600) / 2 = 300 becomes the vertical offset.
    EXPECT_FLOAT_EQ(box.Scale, 1.0f);
    EXPECT_EQ(box.Offset, Vector2(0, 300));
    // The ratio is pixels per point on each axis: 800 / 400 and 1200 / 600.
    EXPECT_EQ(box.PixelRatio, Vector2(2, 2));
}

TEST(LetterboxTest, EverySizeMustBePositiveAndIsCheckedInOrder) {
    // NaN compares false against every value, so a NaN component must be refused just like zero.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // In the first case all three sizes are bad, yet only logicalSize is named, which pins the
    // check order: logical, then window, then pixel. The other cases each break one component,
    // covering zero, a negative number and NaN in the form each is printed.
    struct Case {
        Vector2 logical, window, pixels;
        const char* message;
        const char* actual;
    } cases[] = {
        {{0, 600},
         {0, 0},
         {0, 0},
         "Sizes must be positive. (Parameter 'logicalSize')\nActual value was <0, 600>.",
         "<0, 600>"},
        {{800, 600},
         {0, 1080},
         {1920, 1080},
         "Sizes must be positive. (Parameter 'windowSize')\nActual value was <0, 1080>.",
         "<0, 1080>"},
        {{800, 600},
         {1920, 1080},
         {1920, -1.5f},
         "Sizes must be positive. (Parameter 'pixelSize')\nActual value was <1920, -1.5>.",
         "<1920, -1.5>"},
        {{800, nan},
         {1920, 1080},
         {1920, 1080},
         "Sizes must be positive. (Parameter 'logicalSize')\nActual value was <800, NaN>.",
         "<800, NaN>"},
    };
    for (const Case& c : cases) {
        // Tags any failure below with the case's message.
        SCOPED_TRACE(c.message);
        EXPECT_TRUE(ThrowsWithMessage<ArgumentOutOfRangeException>([&] { Letterbox(c.logical, c.window, c.pixels); },
                                                                    c.message));
        // The case is built a second time to read ActualValue, because ThrowsWithMessage checks
        // only the text; if nothing is thrown, the catch is skipped and only the expectation above
        // fails.
        try {
            Letterbox(c.logical, c.window, c.pixels);
        } catch (const ArgumentOutOfRangeException& refused) {
            EXPECT_EQ(refused.ActualValue(), c.actual);
        }
    }
}

}  // namespace
}  // namespace Pelmora2D
