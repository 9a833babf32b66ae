/*
 * Tests an 8-bit-per-channel RGBA colour packed into one 32-bit value, with red in the lowest byte
 * and alpha in the highest. Integer constructors clamp each channel to 0..255, while Lerp and
 * scalar multiplication clamp their results and truncate fractions. Equality and hashing follow
 * the packed value. The channel-difference type scales by truncating toward zero and keeps values
 * outside 0..255. The file also fixes the numbers and 4-byte size of the blend, sampler and
 * colour-mode enums, and checks that vertex equality and hashing agree field by field, including
 * on -0 and NaN.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_set>

#include "engine/graphics/BlendMode.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/ColorDiff.h"
#include "engine/graphics/IRenderer.h"
#include "engine/graphics/SamplerMode.h"
#include "engine/graphics/Vertex.h"

namespace Pelmora2D::Graphics {
namespace {

// Expected channels as plain ints, so cases can be written as literals.
struct Channels {
    int r, g, b, a;
};

// Each channel is checked on its own, so a failure names the wrong channel.
void ExpectChannels(Color c, Channels expected) {
    EXPECT_EQ(c.R(), expected.r);
    EXPECT_EQ(c.G(), expected.g);
    EXPECT_EQ(c.B(), expected.b);
    EXPECT_EQ(c.A(), expected.a);
}

TEST(ColorTest, ConstructorsClampEachChannelAndPackRedLowest) {
    // 300 clamps to 255 and -5 to 0; alpha defaults to 255.
    ExpectChannels(Color(300, -5, 10), {255, 0, 10, 255});
    // 10 = 0x0A in the lowest byte, then 20 = 0x14, 30 = 0x1E, and alpha 40 = 0x28 in the highest.
    EXPECT_EQ(Color(10, 20, 30, 40).PackedValue(), 0x281E140Au);
    // The extremes of int clamp without overflowing: INT_MIN to 0, INT_MAX to 255, -1 to 0.
    ExpectChannels(Color(-2147483647 - 1, 2147483647, 255, -1), {0, 255, 255, 0});
    // The three-channel constructor and A() can be used in constant expressions.
    static_assert(Color(1, 2, 3).A() == 255);
    EXPECT_EQ(Color::White().PackedValue(), 0xFFFFFFFFu);
    EXPECT_EQ(Color::Black().PackedValue(), 0xFF000000u);
    EXPECT_EQ(Color::Transparent().PackedValue(), 0u);
}

TEST(ColorTest, SettersChangeOnlyTheirByte) {
    // 0x44332211 unpacks to R 0x11, G 0x22, B 0x33, A 0x44.
    Color c = Color::FromPacked(0x44332211u);
    c.SetR(0xAA);
    EXPECT_EQ(c.PackedValue(), 0x443322AAu);
    c.SetG(0xBB);
    c.SetB(0xCC);
    c.SetA(0x00);
    EXPECT_EQ(c.PackedValue(), 0x00CCBBAAu);
}

TEST(ColorTest, LerpClampsTheAmountAndTruncatesChannels) {
    const Color black(0, 0, 0);
    const Color white(255, 255, 255);
    // Between two colours inside the channel range, an amount left unclamped would overshoot
    // either end without reaching 0 or 255.
    const Color from(100, 50, 200, 255);
    const Color to(200, 150, 0, 55);
    // For the 0.25 case: 100 + 100 * 0.25 = 125, 50 + 100 * 0.25 = 75, 200 - 200 * 0.25 = 150, 255
    // - 200 * 0.25 = 205. For 0.999 on black to white: 254.745 truncates to 254. Infinity clamps
    // to 1.
    struct Case {
        Color from, to;
        float amount;
        Channels expected;
    } cases[] = {
        {black, white, 0.5f, {127, 127, 127, 255}},  // 127.5 truncates
        {black, white, 2.0f, {255, 255, 255, 255}},
        {black, white, -1.0f, {0, 0, 0, 255}},
        {black, white, 0.999f, {254, 254, 254, 255}},
        {black, white, std::numeric_limits<float>::infinity(), {255, 255, 255, 255}},
        {from, to, -1.0f, {100, 50, 200, 255}},
        {from, to, 0.0f, {100, 50, 200, 255}},
        {from, to, 0.25f, {125, 75, 150, 205}},
        {from, to, 1.0f, {200, 150, 0, 55}},
        {from, to, 2.0f, {200, 150, 0, 55}},
    };
    for (const auto& c : cases) {
        // The trace labels each failure with both packed values and the amount.
        SCOPED_TRACE(testing::Message()
                     << c.from.PackedValue() << " to " << c.to.PackedValue() << " at " << c.amount);
        ExpectChannels(Color::Lerp(c.from, c.to, c.amount), c.expected);
    }
    // Downward: 255 + (0 - 255) * 0.5 = 127.5 truncates to 127 as well.
    ExpectChannels(Color::Lerp(Color(255, 0, 0, 0), Color(0, 0, 0, 255), 0.5f), {127, 0, 0, 127});
}

TEST(ColorTest, MultiplyingByAFactorSaturatesAndNeverWraps) {
    // At factor 2, 200 and 128 give 400 and 256, which saturate to 255 rather than wrapping to 144
    // and 0; 100 gives 200. A negative factor or NaN gives 0 in every channel.
    struct Case {
        float factor;
        Channels expected;
    } cases[] = {
        {2.0f, {255, 200, 0, 255}},    {0.5f, {100, 50, 0, 64}},
        {0.999f, {199, 99, 0, 127}},                                 // 199.8, 99.9 and 127.872 truncate
        {-1.0f, {0, 0, 0, 0}},         {1e30f, {255, 255, 0, 255}},  // 0 * 1e30 stays 0
        {std::nanf(""), {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.factor);
        ExpectChannels(Color(200, 100, 0, 128) * c.factor, c.expected);
    }
}

TEST(ColorTest, EqualityAndHashFollowThePackedValue) {
    // Three channels pack with alpha 0xFF as 0xFF030201.
    EXPECT_EQ(Color(1, 2, 3), Color::FromPacked(0xFF030201u));
    EXPECT_NE(Color(1, 2, 3), Color(1, 2, 3, 254));
    // For this colour the hash equals the packed value itself.
    EXPECT_EQ(std::hash<Color>()(Color::FromPacked(0x80FF0000u)), 0x80FF0000u);
    std::unordered_set<Color> set{Color::White(), Color(255, 255, 255), Color::Black()};
    // White and an opaque (255, 255, 255) are one element, so only Black adds a second.
    EXPECT_EQ(set.size(), 2u);
}

TEST(ColorDiffTest, ScalingTruncatesTowardZeroWithoutClamping) {
    // At 0.55: -5.5 truncates toward zero to -5, 140.25 to 140, 1.65 to 1. At 3, 765 exceeds 255
    // and is kept.
    ColorDiff diff{-10, 255, 3, 0};
    EXPECT_EQ(diff * 0.55f, (ColorDiff{-5, 140, 1, 0}));
    EXPECT_EQ(diff * 3.0f, (ColorDiff{-30, 765, 9, 0}));
    EXPECT_EQ(diff * std::nanf(""), (ColorDiff{0, 0, 0, 0}));
    // 255e10 is beyond int range and saturates to 2147483647 instead of overflowing.
    EXPECT_EQ((ColorDiff{0, 255, 0, 0}) * 1e10f, (ColorDiff{0, 2147483647, 0, 0}));
}

// The drawing switches are 32-bit numbers that keep these values wherever they are stored or logged.
TEST(DrawingSwitchesTest, EachValueKeepsItsNumber) {
    struct Case {
        const char* name;
        std::int32_t value;
        std::int32_t number;
    };
    const Case cases[] = {
        {"AlphaBlend", static_cast<std::int32_t>(BlendMode::AlphaBlend), 0},
        {"Additive", static_cast<std::int32_t>(BlendMode::Additive), 1},
        {"NonPremultiplied", static_cast<std::int32_t>(BlendMode::NonPremultiplied), 2},
        {"LinearClamp", static_cast<std::int32_t>(SamplerMode::LinearClamp), 0},
        {"LinearWrap", static_cast<std::int32_t>(SamplerMode::LinearWrap), 1},
        {"Sprite", static_cast<std::int32_t>(ColorMode::Sprite), 0},
        {"Primitive", static_cast<std::int32_t>(ColorMode::Primitive), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value, c.number);
    }
    // Each enum occupies exactly 4 bytes, matching the 32-bit storage.
    static_assert(sizeof(BlendMode) == 4 && sizeof(SamplerMode) == 4 && sizeof(ColorMode) == 4);
}

TEST(VertexTest, EqualityComparesFloatsAsFloatsAndHashAgrees) {
    // The arguments are position (x, y, z), colour and texture coordinate (u, v).
    const Vertex a({1, 2, 3}, Color::White(), {0.5f, 1});
    Vertex b = a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::hash<Vertex>()(a), std::hash<Vertex>()(b));

    // Every field takes part in both: a vertex that differs in one alone is another vertex, and
    // (for these values) hashes apart.
    struct Case {
        const char* field;
        void (*change)(Vertex&);
    };
    const Case cases[] = {
        {"x", [](Vertex& v) { v.Position.X = 4; }},
        {"y", [](Vertex& v) { v.Position.Y = 4; }},
        {"z", [](Vertex& v) { v.Position.Z = 4; }},
        {"colour", [](Vertex& v) { v.Color = Color::Black(); }},
        {"u", [](Vertex& v) { v.TextureCoordinate.X = 0.25f; }},
        {"v", [](Vertex& v) { v.TextureCoordinate.Y = 0.25f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        Vertex changed = a;
        c.change(changed);
        EXPECT_NE(a, changed);
        // These particular changes must also change the hash.
        EXPECT_NE(std::hash<Vertex>()(a), std::hash<Vertex>()(changed));
    }

    Vertex zero({0, 0, 0}, Color::White(), {0, 0});
    Vertex negativeZero({-0.0f, 0, -0.0f}, Color::White(), {-0.0f, 0});
    // -0.0f compares equal to 0.0f, so the hash must agree as well; a hash over raw float bits
    // would split them.
    EXPECT_EQ(zero, negativeZero);
    EXPECT_EQ(std::hash<Vertex>()(zero), std::hash<Vertex>()(negativeZero));

    Vertex nan({std::nanf(""), 0, 0}, Color::White(), {0, 0});
    // A NaN coordinate makes a vertex unequal even to itself, following float comparison.
    EXPECT_NE(nan, nan);
}

}  // namespace
}  // namespace Pelmora2D::Graphics
