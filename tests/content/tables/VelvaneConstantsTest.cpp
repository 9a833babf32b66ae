/*
 * Tests that each named colour constant packs to its expected 32-bit value, one value per colour,
 * including the green tail colour built from a function. It also pins the chapter count and the
 * level count.
 */
#include <gtest/gtest.h>

#include "content/tables/VelvaneConstants.h"

namespace Velvane::Content {
namespace {

// Packed colours: red in the lowest byte, alpha in the highest.
TEST(VelvaneConstantsTest, NamedColoursAndCounts) {
    struct Case {
        const char* Name;
        Pelmora2D::Graphics::Color Color;
        std::uint32_t Packed;
    } cases[] = {
        {"WhiteTailColor", VelvaneConstants::WhiteTailColor, 0xFF8C8C8Cu},
        {"WhiteLightColor", VelvaneConstants::WhiteLightColor, 0xFFCCCCCCu},
        {"WhiteDarkColor", VelvaneConstants::WhiteDarkColor, 0xFFA0A0A0u},
        {"InterfaceGreyColor", VelvaneConstants::InterfaceGreyColor, 0xFF969696u},
        {"DarkBlueColor", VelvaneConstants::DarkBlueColor, 0xFF63461Au},
        {"VioletColor", VelvaneConstants::VioletColor, 0xFF8D6C80u},
        {"GreenColor", VelvaneConstants::GreenColor, 0xFF17FBBAu},
        {"GreenSnotStartColor", VelvaneConstants::GreenSnotStartColor, 0xFF13FFC3u},
        {"GreenSnotEndColor", VelvaneConstants::GreenSnotEndColor, 0xFF13FFC3u},
        {"FlowerGreenColor", VelvaneConstants::FlowerGreenColor, 0xFF009E67u},
        {"DarkGreyColor", VelvaneConstants::DarkGreyColor, 0xFF464646u},
        // 0.7 of every channel, truncated: the alpha too (255 -> 178).
        {"GreenTailColor", VelvaneConstants::GreenTailColor(), 0xB210AF82u},
    };
    // Colours are compared through their packed value, so all four channels must match.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Color.PackedValue(), c.Packed);
    }
    // The chapter count is a constant, while the level count comes from a function call.
    EXPECT_EQ(VelvaneConstants::ChaptersCount, 7);
    EXPECT_EQ(VelvaneConstants::LevelsCount(), 130);
}

}  // namespace
}  // namespace Velvane::Content
