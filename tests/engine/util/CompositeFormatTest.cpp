/*
 * Pins the output of CompositeFormat, which fills numbered "{index[,width][:format]}" placeholders
 * with FormatArgument values. One table covers the result for each argument kind and specifier,
 * another checks that several arguments are picked by index, and a third checks that each
 * malformed format throws FormatException with a specific message. Format returns a new string;
 * AppendFormat appends to a given one and, as the last test shows, leaves it unchanged when it
 * fails.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/util/CompositeFormat.h"
#include "tests/support/TestSupport.h"

namespace Pelmora2D {
namespace {

using Velvane::Testing::ThrowsWithMessage;

TEST(CompositeFormatTest, PlaceholdersAreFilledWithTheArguments) {
    struct Case {
        const char* format;
        FormatArgument argument;
        const char* expected;
    };
    // "{{" and "}}" are literal braces, so "{{{0}}}" becomes "{" + 7 + "}"; an empty
    // FormatArgument prints nothing, and -1 in hex shows 8 or 16 digits depending on whether it is
    // a 32- or 64-bit argument.
    const Case cases[] = {
        {"Score: {0}", 1500, "Score: 1500"},
        {"{0} {0}", "ab", "ab ab"},
        {"{{{0}}}", 7, "{7}"},
        {"no placeholder", 7, "no placeholder"},
        {"{0}", FormatArgument(), ""},
        {"{0}", true, "True"},
        {"{0:D5}", false, "False"},  // text and booleans ignore the format
        {"{0:N2}", "text", "text"},
        // Floats in their shortest round-trip form, "." as the decimal point.
        {"{0}", 0.1f, "0.1"},
        {"{0}", 1.5, "1.5"},
        {"{0}", 1e20f, "1E+20"},
        {"{0}", std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {"{0}", -std::numeric_limits<double>::infinity(), "-Infinity"},
        // Whole numbers.
        {"{0}", std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
        {"{0}", std::numeric_limits<std::uint64_t>::max(), "18446744073709551615"},
        {"{0:D3}", 7, "007"},
        {"{0:d3}", -7, "-007"},
        {"{0:D}", 1234, "1234"},
        {"{0:X}", 255, "FF"},
        {"{0:x4}", 255, "00ff"},
        {"{0:X}", -1, "FFFFFFFF"},
        {"{0:X}", std::int64_t{-1}, "FFFFFFFFFFFFFFFF"},
        {"{0:N0}", 1234567, "1,234,567"},
        {"{0:N}", -1234, "-1,234.00"},
        {"{0:F1}", 12, "12.0"},
        // Fixed decimals of floats, rounded half away from zero on the exact value.
        {"{0:F2}", 3.14159, "3.14"},
        {"{0:F}", 2.5, "2.50"},
        {"{0:F0}", 2.5, "3"},
        {"{0:F0}", -0.5, "-1"},
        {"{0:F2}", 0.125, "0.13"},
        {"{0:F2}", 2.675, "2.67"},  // 2.67499999... as a double
        {"{0:F1}", 0.95f, "0.9"},   // 0.949999988 as a float
        {"{0:F1}", 0.25f, "0.3"},
        {"{0:F3}", 0.0005, "0.001"},
        {"{0:F2}", 0.004, "0.00"},
        {"{0:F1}", 9.96, "10.0"},
        {"{0:N1}", 999999.96, "1,000,000.0"},
        {"{0:F2}", std::numeric_limits<double>::infinity(), "Infinity"},
        {"{0:G3}", 1234.5678, "1.23E+03"},
        {"{0:G3}", 0.000012345, "1.23E-05"},
        {"{0:G3}", 0.00012345, "0.000123"},
        {"{0:G2}", 99.9, "1E+02"},
        {"{0:G5}", 12.5, "12.5"},
        {"{0:G}", 12.5f, "12.5"},
        // Widths pad with blanks, counting UTF-16 code units.
        {"[{0,5}]", 42, "[   42]"},
        {"[{0,-5}]", 42, "[42   ]"},
        {"[{0, 4:F1}]", 1.25, "[ 1.3]"},
        {"[{0,3}]", "Жук", "[Жук]"},
        {"[{0,4}]", "\xF0\x9F\x98\x80", "[  \xF0\x9F\x98\x80]"},
        {"[{0,2}]", "long", "[long]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        // Each case wraps its single argument in the argument list.
        EXPECT_EQ(CompositeFormat::Format(c.format, {c.argument}), c.expected);
    }
}

TEST(CompositeFormatTest, SeveralArgumentsAreTakenByIndex) {
    // Arguments may be taken in any order and need not follow their placement in the text.
    EXPECT_EQ(CompositeFormat::Format("Level {0}-{1}", {3, 12}), "Level 3-12");
    EXPECT_EQ(CompositeFormat::Format("{1} before {0}", {"a", "b"}), "b before a");
}

TEST(CompositeFormatTest, MalformedFormatsFailAndLeaveTheOutputAlone) {
    struct Case {
        const char* format;
        const char* message;
    };
    const char* malformed = "Input string was not in a correct format.";
    const char* badIndex =
        "Index (zero based) must be greater than or equal to zero and less than the size of the argument "
        "list.";
    const char* badSpecifier = "Format specifier was invalid.";
    // An index too large to parse, like 9999999, is reported as malformed, whereas "{1}" with one
    // argument gets the index message; a custom pattern such as "0.00" and a precision of 100 are
    // rejected as specifiers.
    const Case cases[] = {
        {"{", malformed},           {"}", malformed},           {"{0", malformed},    {"{x}", malformed},
        {"{-1}", malformed},        {"{0,}", malformed},        {"{0,x}", malformed}, {"{0:{}", malformed},
        {"a } b", malformed},       {"{9999999}", malformed},   {"{1}", badIndex},    {"{0:Q}", badSpecifier},
        {"{0:0.00}", badSpecifier}, {"{0:D100}", badSpecifier},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        // Seeding the output shows that a failed call appends nothing, even where literal text
        // such as "a " comes before the fault.
        std::string output = "kept";
        const FormatArgument argument(5);
        EXPECT_TRUE(ThrowsWithMessage<FormatException>(
            [&] {
                CompositeFormat::AppendFormat(output, c.format,
                                              std::span<const FormatArgument>(&argument, 1));
            },
            c.message));
        EXPECT_EQ(output, "kept");
    }
    // Whole-number formats do not take floats.
    EXPECT_TRUE(
        ThrowsWithMessage<FormatException>([] { CompositeFormat::Format("{0:D2}", {1.5}); }, badSpecifier));
    // D and X refuse floating-point arguments with the specifier message.
    EXPECT_TRUE(
        ThrowsWithMessage<FormatException>([] { CompositeFormat::Format("{0:X}", {1.5f}); }, badSpecifier));
}

}  // namespace
}  // namespace Pelmora2D
