#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "canvas/Bitmap.h"

namespace Velvane::Testing {

// Compares premultiplied RGBA8 pixels with a stored PNG. The stored image holds straight alpha, so
// the pixels are compared after the same trip through PNG. tolerance is the largest difference
// allowed in any channel of a pixel (0: exact).
//
// On a mismatch the actual image ("<name>-actual.png") and a difference image ("<name>-diff.png":
// differing pixels white on black) are written into "golden-failures" in the current folder, which
// for the test binaries is their build folder. With VELVANE_UPDATE_GOLDEN=1 in the environment the
// stored image is rewritten from the pixels instead, and the comparison succeeds.
::testing::AssertionResult MatchesGoldenImage(const Gfx::PixmapView& actual,
                                              const std::filesystem::path& golden, int tolerance = 0);

}  // namespace Velvane::Testing
