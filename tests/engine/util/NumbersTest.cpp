/*
 * Tests the Numbers conversions, which read and write numbers the same way whatever the process
 * locale is. Conversion to int32 saturates, and halves round to the even neighbour. Float reading
 * treats commas as group separators that it ignores. Integer reading tells overflow apart from bad
 * format, hex and Boolean reading are strict, and float formatting gives the shortest text that
 * reads back to the same value, switching to exponent form at the sizes the cases show.
 */
#include "engine/util/Numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

#include "engine/util/Exceptions.h"
#include "tests/support/TestSupport.h"

namespace Pelmora2D::Numbers {
namespace {

TEST(NumbersTest, TruncationSaturatesAndMapsNaNToZero) {
    struct Case {
        double in;
        std::int32_t out;
    } cases[] = {
        {2.9, 2},           {-2.9, -2},          {std::nan(""), 0}, {2147483648.0, 2147483647},
        {1e30, 2147483647}, {-1e30, -2147483647 - 1}, {-2147483648.5, -2147483647 - 1},
        {std::numeric_limits<double>::infinity(), 2147483647},
    };
    // NaN becomes 0; values beyond the int32 range, infinity included, clamp to the nearest limit;
    // others drop their fraction toward zero.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(TruncateToInt(c.in), c.out);
    }
}

TEST(NumbersTest, RoundingGoesToTheEvenNeighbourAtHalves) {
    // Exact halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
    EXPECT_EQ(RoundHalfEven(2.5), 2.0);
    EXPECT_EQ(RoundHalfEven(3.5), 4.0);
    EXPECT_EQ(RoundHalfEven(-2.5), -2.0);
    EXPECT_EQ(RoundHalfEven(2.6), 3.0);
    // The int form follows the same rule, so 0.5 gives 0, not 1.
    EXPECT_EQ(RoundHalfEvenToInt(0.5), 0);
}

TEST(NumbersTest, InvariantFloatGrammar) {
    struct Case {
        const char* text;
        float value;
    } cases[] = {
        {"1.5", 1.5f},       {"  -2.25 ", -2.25f}, {"+3", 3.0f},     {"1,5", 15.0f},
        {"1,000.25", 1000.25f}, {"1e3", 1000.0f},  {"2.5E-1", 0.25f}, {".5", 0.5f},
        {"5.", 5.0f},        {"\t7\n", 7.0f},      {"1e60", std::numeric_limits<float>::infinity()},
    };
    // "1,5" reads as 15 because a comma after a digit is ignored as a group separator; "1e60" is
    // too large for a float and gives infinity instead of an error.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseFloat(c.text), c.value);
    }
    EXPECT_TRUE(std::isnan(ParseFloat("NaN")));
    EXPECT_EQ(ParseFloat("-infinity"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(ParseDouble("0.1"), 0.1);
}

TEST(NumbersTest, MalformedFloatsAreFormatErrors) {
    // A comma may not lead or follow the decimal point, an exponent needs digits, and hex prefixes
    // are not part of this grammar.
    for (const char* text : {"", " ", "abc", ",5", "1.2.3", "1e", "1x", "--1", "1.5,0", "0x10"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(ParseFloat(text), FormatException);
    }
}

TEST(NumbersTest, ProcessLocaleDoesNotChangeReading) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // The locale name is copied because the string setlocale returns may be overwritten by the
    // next setlocale call.
    std::string saved = previous != nullptr ? previous : "C";
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) {
        // If no German locale is installed, C.UTF-8 is used instead, and the test then still runs
        // under a locale other than the saved one.
        std::setlocale(LC_NUMERIC, "C.UTF-8");
    }
    EXPECT_EQ(ParseFloat("1.5"), 1.5f);
    EXPECT_EQ(FormatFloat(1.5f), "1.5");
    // The saved locale is restored so later tests read numbers in their usual setting.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(NumbersTest, IntegersReadSignAndWhiteSpaceAndReportOverflow) {
    // Whitespace around the number and a leading sign are accepted.
    EXPECT_EQ(ParseInt32(" -42 "), -42);
    EXPECT_EQ(ParseInt32("+7"), 7);
    EXPECT_EQ(ParseInt32("-2147483648"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(ParseInt64("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(ParseUInt32("4294967295"), 4294967295u);
    EXPECT_EQ(ParseInt16("-32768"), -32768);
    EXPECT_THROW(ParseInt32("2147483648"), OverflowException);
    EXPECT_THROW(ParseUInt32("-1"), OverflowException);
    EXPECT_THROW(ParseInt16("40000"), OverflowException);
    // Too many digits for any integer type is an overflow, not a format error.
    EXPECT_THROW(ParseInt32("99999999999999999999999"), OverflowException);
    // Unlike floats, integers accept neither a decimal point nor group commas, and a sign without
    // digits is malformed.
    EXPECT_THROW(ParseInt32("1.0"), FormatException);
    EXPECT_THROW(ParseInt32("1,000"), FormatException);
    EXPECT_THROW(ParseInt32("-"), FormatException);
}

TEST(NumbersTest, HexReadsUpToThirtyTwoBits) {
    // Hex reading takes bare digits in either letter case with surrounding whitespace, but no "0x"
    // prefix.
    EXPECT_EQ(ParseHexUInt32("FF0000"), 0xFF0000u);
    EXPECT_EQ(ParseHexUInt32(" 80ff0000 "), 0x80FF0000u);
    EXPECT_THROW(ParseHexUInt32("GG0000"), FormatException);
    EXPECT_THROW(ParseHexUInt32("0x10"), FormatException);
    // Nine hex digits need more than 32 bits, which is reported as overflow.
    EXPECT_THROW(ParseHexUInt32("1FFFFFFFF"), OverflowException);
}

TEST(NumbersTest, BooleansAreTrueOrFalseInAnyCaseWithWhiteSpaceAround) {
    EXPECT_TRUE(ParseBoolean("True"));
    // Surrounding whitespace includes \r, \v and \f, and the word may be in any letter case.
    EXPECT_TRUE(ParseBoolean(" \t\ntRUE\r\v\f"));
    EXPECT_FALSE(ParseBoolean("false"));
    EXPECT_FALSE(ParseBoolean("  FALSE "));
    // Nothing else: not numbers, not other words, not letters that merely look alike (a long s). The
    // message names the text as it was given.
    for (const char* text : {"", "  ", "1", "yes", "tru e", "fal\xC5\xBF" "e"}) {
        SCOPED_TRACE(text);
        // ThrowsWithMessage checks both the exception type and its exact message.
        EXPECT_TRUE(Velvane::Testing::ThrowsWithMessage<FormatException>(
            [&] { ParseBoolean(text); },
            "String '" + std::string(text) + "' was not recognized as a valid Boolean."));
    }
    // Nor a trailing NUL, which the numbers tolerate.
    EXPECT_THROW(ParseBoolean(std::string_view("true\0", 5)), FormatException);
}

TEST(NumbersTest, FloatsFormatInShortestRoundTripForm) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {0.1f, "0.1"},       {1.5f, "1.5"},        {-2.0f, "-2"},     {100.0f, "100"},
        {1234567.0f, "1234567"}, {1e7f, "1E+07"},  {16777216.0f, "1.6777216E+07"},
        {0.0001f, "0.0001"}, {0.00001f, "1E-05"},  {3.4028235e38f, "3.4028235E+38"},
        {0.0f, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Floats keep the plain form up to 1234567 and switch to the exponent form at 1E+07; going
        // small they switch at 1E-05. The exponent has a sign and at least two digits.
        EXPECT_EQ(FormatFloat(c.value), c.text);
    }
    // Doubles keep the plain form through 1E+14 and switch to the exponent form at 1E+15.
    EXPECT_EQ(FormatDouble(1e14), "100000000000000");
    EXPECT_EQ(FormatDouble(1e15), "1E+15");
    EXPECT_EQ(FormatFloat(std::nanf("")), "NaN");
}

}  // namespace
}  // namespace Pelmora2D::Numbers
