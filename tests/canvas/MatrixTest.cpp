/*
 * Checks two Matrix rules: Concat maps a point through its right operand first, and Invert
 * round-trips an affine matrix but fails on a singular one, leaving its output untouched.
 */
#include "canvas/Matrix.h"

#include <gtest/gtest.h>

namespace Velvane::Gfx {
namespace {

TEST(MatrixTest, ConcatAppliesTheRightOperandFirst) {
    // Scale runs first and then the translation: (1, 1) becomes (2, 3), then (12, 23).
    Matrix m = Matrix::Concat(Matrix::Translate(10, 20), Matrix::Scale(2, 3));
    Point p = m.Map(1, 1);
    EXPECT_EQ(p.x, 12);
    EXPECT_EQ(p.y, 23);
}

TEST(MatrixTest, InverseUndoesTheTransformAndSingularOnesFail) {
    Matrix m = Matrix::Affine(2, 1, 5, -1, 3, 7);
    Matrix inv;
    ASSERT_TRUE(m.Invert(&inv));
    Point p = inv.Map(m.Map(4, -2).x, m.Map(4, -2).y);
    EXPECT_NEAR(p.x, 4, 1e-5);
    EXPECT_NEAR(p.y, -2, 1e-5);
    Matrix untouched = Matrix::Translate(1, 1);
    EXPECT_FALSE(Matrix::Scale(0, 1).Invert(&untouched));
    EXPECT_EQ(untouched, Matrix::Translate(1, 1));
}

}  // namespace
}  // namespace Velvane::Gfx
