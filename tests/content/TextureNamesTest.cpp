/*
 * Checks texture paths: names sit under Graphics/textures, and a scaled variant appends .x and the
 * scale in its shortest form (2, 0.5), with .png added only by VariantFile.
 */
#include "content/TextureNames.h"

#include <gtest/gtest.h>

namespace Velvane::Content {
namespace {

TEST(TextureNamesTest, ScaledCopiesCarryTheScaleInItsShortestInvariantForm) {
    EXPECT_EQ(TextureNames::TexturePath("bar"), "Graphics/textures/bar");
    EXPECT_EQ(TextureNames::VariantFile("bar", 2), "Graphics/textures/bar.x2.png");
    EXPECT_EQ(TextureNames::VariantFile("McTailTexture", 0.5f), "Graphics/textures/McTailTexture.x0.5.png");
    EXPECT_EQ(TextureNames::VariantPath("McTailTexture", 0.5f), "Graphics/textures/McTailTexture.x0.5");
}

}  // namespace
}  // namespace Velvane::Content
