#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canvas/text/Utf8.h"

namespace Velvane::Gfx {
namespace {

std::u32string DecodeAll(std::string_view text) {
    std::u32string out;
    for (std::size_t pos = 0; pos < text.size();) {
        out.push_back(NextCodePoint(text, &pos));
    }
    return out;
}

TEST(Utf8Test, DecodesWellFormedTextAndReplacesEachMaximalIllFormedSubpart) {
    constexpr char32_t R = kReplacementCharacter;
    struct Case {
        std::string bytes;
        std::u32string expected;
    };
    const Case cases[] = {
        {"Ab", U"Ab"},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", U"\u00E9\u20AC\U0001F600"},
        {"\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF4\x8F\xBF\xBF",
         U"\u007F\u0080\u07FF\u0800\uFFFF\U0010FFFF"},
        {std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
        {"\x80", {R}},                             // stray continuation byte
        {"\xC0\xAF", {R, R}},                      // overlong lead bytes are never valid
        {"\xE0\x80\xAF", {R, R, R}},               // overlong three-byte form
        {"\xED\xA0\x80", {R, R, R}},               // surrogate
        {"\xF4\x90\x80\x80", {R, R, R, R}},        // above U+10FFFF
        {"\xF5\x80", {R, R}},                      // lead byte beyond the range
        {"\xE2\x82", {R}},                         // cut short at the end: one replacement
        {"\xE2\x82x", {R, U'x'}},                  // cut short by an ASCII byte, which survives
        {"\xF0\x9F\x98\xC3\xA9", {R, U'\u00E9'}},  // a new lead byte ends the broken sequence
        {"\xFF\xFE", {R, R}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        EXPECT_EQ(DecodeAll(c.bytes), c.expected);
    }
}

}  // namespace
}  // namespace Velvane::Gfx
