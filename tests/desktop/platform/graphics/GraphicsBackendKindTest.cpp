/*
 * Pins the enum's numbers and its two parsers. ParseGraphicsBackendKind accepts exact member names
 * or defined numbers; GraphicsBackendNames::TryParse accepts typed names in any letter case, plus
 * gl, and no numbers.
 */
#include <gtest/gtest.h>

#include "desktop/platform/graphics/GraphicsBackendKind.h"
#include "desktop/platform/graphics/GraphicsBackendNames.h"

namespace Velvane::Desktop::Platform::Graphics {
namespace {

using Kind = GraphicsBackendKind;

// Renumbering or reordering the members fails these checks.
TEST(GraphicsBackendKindTest, MembersHaveTheirStoredValuesAndNames) {
    EXPECT_EQ(static_cast<int>(Kind::Vulkan), 0);
    EXPECT_EQ(static_cast<int>(Kind::Metal), 1);
    EXPECT_EQ(static_cast<int>(Kind::OpenGL), 2);
    EXPECT_EQ(static_cast<int>(Kind::Angle), 3);
    EXPECT_EQ(static_cast<int>(Kind::Software), 4);
    EXPECT_EQ(ToString(Kind::OpenGL), "OpenGL");
    EXPECT_EQ(ToString(Kind::Angle), "Angle");
}

TEST(GraphicsBackendKindTest, ParsesExactMemberNamesAndDefinedNumbers) {
    struct Case {
        const char* text;
        std::optional<Kind> expected;
    };
    // Case must match exactly and no spaces are trimmed. A leading plus is accepted, while -1, 9
    // and a value past the int range are refused.
    const Case cases[] = {
        {"Vulkan", Kind::Vulkan},     {"Software", Kind::Software}, {"3", Kind::Angle},
        {"+3", Kind::Angle},          {"0", Kind::Vulkan},          {"angle", std::nullopt},
        {"ANGLE", std::nullopt},      {"9", std::nullopt},          {"-1", std::nullopt},
        {"", std::nullopt},           {" Angle", std::nullopt},     {"Gl", std::nullopt},
        {"2147483648", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseGraphicsBackendKind(c.text), c.expected);
    }
}

TEST(GraphicsBackendNamesTest, TypedNamesIgnoreLetterCase) {
    struct Case {
        const char* text;
        std::optional<Kind> expected;
    };
    // auto, a number and the empty string are not kind names for this parser.
    const Case cases[] = {
        {"vulkan", Kind::Vulkan}, {"METAL", Kind::Metal}, {"gl", Kind::OpenGL},
        {"OpenGL", Kind::OpenGL}, {"Angle", Kind::Angle}, {"software", Kind::Software},
        {"auto", std::nullopt},   {"", std::nullopt},     {"opengles", std::nullopt},
        {"2", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GraphicsBackendNames::TryParse(c.text), c.expected);
    }
}

}  // namespace
}  // namespace Velvane::Desktop::Platform::Graphics
