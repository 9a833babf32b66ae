#pragma once

#include <gtest/gtest.h>

#include "tests/support/Pictures.h"

namespace Velvane::Testing {

// Succeeds when the two pictures have the same size and pixels; else says how many pixels differ
// (a second use of an object drawn against its first).
::testing::AssertionResult SamePicture(const Gfx::Bitmap& expected, const Gfx::Bitmap& actual);

}  // namespace Velvane::Testing
