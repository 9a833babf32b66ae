/*
 * Tests case-insensitive UTF-8 comparison and replacement. Each character is matched to exactly
 * one character, across Latin, Cyrillic and Greek letters, with no expansion of one letter into
 * two. Bytes that are not valid UTF-8 compare only with themselves, and replacement scans left to
 * right over matches that do not overlap.
 */
#include <gtest/gtest.h>

#include "engine/util/TextCase.h"

namespace Pelmora2D::TextCase {
namespace {

TEST(TextCaseTest, EqualityIgnoresCaseOfCommonScripts) {
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    } cases[] = {
        {"Bob", "bOB", true},       {"émilie", "ÉMILIE", true},
        {"Łukasz", "łUKASZ", true}, {"ÿves", "Ÿves", true},
        {"иван", "ИВАН", true},     {"ёлка", "ЁЛКА", true},
        {"σοφία", "ΣΟΦΊΑ", true},   {"straße", "STRASSE", false},  // no expansion: one character for one
        {"abc", "abcd", false},     {"a\xff", "A\xff", true},      // invalid bytes compare as themselves
        {"\xff", "\xfe", false},    {"", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " / " << c.b);
        // "straße" and "STRASSE" differ because ß is never expanded into two letters.
        EXPECT_EQ(EqualsIgnoreCase(c.a, c.b), c.equal);
    }
}

TEST(TextCaseTest, ReplaceFindsEveryOccurrenceLeftToRight) {
    EXPECT_EQ(ReplaceIgnoreCase("/home/BOB/bob.txt", "bob", "[x]"), "/home/[x]/[x].txt");
    // A match is consumed before the scan goes on, so "aaa" with "aa" gives "b" plus the leftover
    // "a".
    EXPECT_EQ(ReplaceIgnoreCase("aaaa", "AA", "b"), "bb");
    EXPECT_EQ(ReplaceIgnoreCase("aaa", "aa", "b"), "ba");
    EXPECT_EQ(ReplaceIgnoreCase("Überall über", "ÜBER", "-"), "-all -");
    // An empty pattern leaves the text unchanged instead of matching everywhere.
    EXPECT_EQ(ReplaceIgnoreCase("keep", "", "x"), "keep");
    EXPECT_EQ(ReplaceIgnoreCase("ab", "abc", "x"), "ab");
    // A partial multi-byte character is kept byte for byte.
    EXPECT_EQ(ReplaceIgnoreCase("x\xc3y", "y", "Y"), "x\xc3Y");
}

}  // namespace
}  // namespace Pelmora2D::TextCase
