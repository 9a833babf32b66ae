/*
 * Tests an in-memory preference map that holds typed values (32-bit ints, 64-bit longs, bools and
 * strings) under string keys, with a dirty flag, JSON loading and indented JSON output. The tests
 * pin down several behaviours: typed getters fall back to the caller's default when the stored
 * kind differs; setters, Remove and Clear change the dirty flag in set ways; output uses an
 * ordinal UTF-16 key order; and LoadJson keeps, drops or rejects particular members. Loading
 * always leaves the file clean, whether it succeeds, meets a non-object top level or throws on
 * malformed text.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/util/Exceptions.h"
#include "saving/PreferenceFile.h"

namespace Velvane::Saving {
namespace {

TEST(PreferenceFileTest, TypedReadsGiveTheDefaultForAnyOtherKind) {
    PreferenceFile file("f.json");
    file.SetInt("int", 7);
    // 5000000000 does not fit in 32 bits, so it is stored as a long. GetInt still converts a long
    // by truncating it, while bools and strings give the default.
    file.SetLong("long", 5000000000);
    file.SetLong("negativeLong", -5000000000);
    file.SetBool("bool", true);
    file.SetString("string", "12");

    EXPECT_EQ(file.GetInt("int", -1), 7);
    EXPECT_EQ(file.GetInt("long", -1), 705032704);  // the low 32 bits of 5000000000
    // Truncation works the same way for negatives: -5000000000 plus 4294967296 is -705032704,
    // which lies inside the int range.
    EXPECT_EQ(file.GetInt("negativeLong", -1), -705032704);
    EXPECT_EQ(file.GetInt("bool", -1), -1);
    EXPECT_EQ(file.GetInt("string", -1), -1);
    EXPECT_EQ(file.GetInt("missing", -1), -1);

    EXPECT_TRUE(file.GetBool("bool", false));
    EXPECT_FALSE(file.GetBool("int", false));  // an int 1 is not a bool
    file.SetInt("one", 1);
    // If an int were converted to a bool, 1 would read as true; the expected false shows there is
    // no such conversion.
    EXPECT_FALSE(file.GetBool("one", false));
    // A missing key returns the given default, here true.
    EXPECT_TRUE(file.GetBool("missing", true));
}

TEST(PreferenceFileTest, SettersReplaceAnyKindAndAlwaysMarkDirty) {
    PreferenceFile file("f.json");
    EXPECT_FALSE(file.Dirty());
    file.SetInt("a", 1);
    EXPECT_TRUE(file.Dirty());
    // Clears the flag by hand so that the effect of the next setter can be seen.
    file.SetDirty(false);
    file.SetInt("a", 1);  // unchanged value, still dirty
    EXPECT_TRUE(file.Dirty());
    // Setting a bool over the int key replaces the kind, so GetInt now falls back to its default
    // of 9.
    file.SetBool("a", true);
    EXPECT_TRUE(file.GetBool("a", false));
    EXPECT_EQ(file.GetInt("a", 9), 9);
}

TEST(PreferenceFileTest, RemoveMarksDirtyOnlyWhenAKeyWentAndClearCleans) {
    PreferenceFile file("f.json");
    file.SetInt("a", 1);
    file.SetDirty(false);
    // Removing an absent key changes nothing and leaves the flag clear.
    file.Remove("missing");
    EXPECT_FALSE(file.Dirty());
    file.Remove("a");
    EXPECT_TRUE(file.Dirty());
    EXPECT_FALSE(file.ContainsKey("a"));

    file.SetInt("b", 2);
    file.Remove("missing");  // a set flag stays set
    EXPECT_TRUE(file.Dirty());
    // Clear empties the map and also resets the dirty flag, which Remove never does.
    file.Clear();
    EXPECT_FALSE(file.Dirty());
    EXPECT_TRUE(file.AllValues().empty());
}

TEST(PreferenceFileTest, WritesAnIndentedObjectInOrdinalKeyOrder) {
    PreferenceFile file("f.json");
    file.SetBool("SOUND_ON", true);
    file.SetInt("PREFS_WINDOW_WIDTH", 1280);
    file.SetBool("PREFS_WINDOW_MAXIMIZED", false);
    file.SetInt("PREFS_WINDOW_HEIGHT", 720);
    file.SetBool("PREFS_WINDOW_FULLSCREEN", true);
    file.SetBool("PREFS_INTRO_WATCHED", true);
    file.SetBool("MUSIC_ON", false);
    file.SetLong("big", 5000000000);
    file.SetString("name", "a \"quoted\"\nline");
    // Keys come out in ordinal order, so upper-case names precede big and name. Each member sits
    // on its own line with a two-space indent and no trailing comma, and quotes and newlines
    // inside strings are escaped.
    EXPECT_EQ(file.ToJson(),
              "{\n"
              "  \"MUSIC_ON\": false,\n"
              "  \"PREFS_INTRO_WATCHED\": true,\n"
              "  \"PREFS_WINDOW_FULLSCREEN\": true,\n"
              "  \"PREFS_WINDOW_HEIGHT\": 720,\n"
              "  \"PREFS_WINDOW_MAXIMIZED\": false,\n"
              "  \"PREFS_WINDOW_WIDTH\": 1280,\n"
              "  \"SOUND_ON\": true,\n"
              "  \"big\": 5000000000,\n"
              "  \"name\": \"a \\\"quoted\\\"\\nline\"\n"
              "}");
    // An empty map writes a bare {} with no newline inside.
    EXPECT_EQ(PreferenceFile("empty.json").ToJson(), "{}");
}

TEST(PreferenceFileTest, KeysDifferingInCaseAreTwoKeysUpperCaseFirst) {
    PreferenceFile file("f.json");
    file.SetInt("key", 1);
    file.SetInt("Key", 2);
    EXPECT_EQ(file.GetInt("key", 0), 1);
    EXPECT_EQ(file.GetInt("Key", 0), 2);
    // 'K' sorts before 'k' because upper-case letters have smaller code units.
    EXPECT_EQ(file.ToJson(), "{\n  \"Key\": 2,\n  \"key\": 1\n}");
}

TEST(PreferenceFileTest, OrderIsThatOfUtf16CodeUnitsNotOfUtf8Bytes) {
    // U+1F600 is the surrogate pair D83D DE00 and so comes before U+FF21, although its UTF-8 bytes
    // (F0 ...) come after those of U+FF21 (EF ...).
    OrdinalKeyLess less;
    EXPECT_TRUE(less("\xF0\x9F\x98\x80", "\xEF\xBC\xA1"));
    EXPECT_FALSE(less("\xEF\xBC\xA1", "\xF0\x9F\x98\x80"));
    // 'B' precedes 'a' for the same code-unit reason, and a prefix precedes any longer key.
    EXPECT_TRUE(less("B", "a"));
    EXPECT_TRUE(less("a", "ab"));
    // Equal keys are not less than each other, as a strict weak ordering for map keys requires.
    EXPECT_FALSE(less("ab", "ab"));
    // Bytes that are not UTF-8 keep distinct keys distinct.
    EXPECT_TRUE(less("\xC3", "\xC4") != less("\xC4", "\xC3"));
}

TEST(PreferenceFileTest, EveryStoredKindRoundTripsUnchanged) {
    PreferenceFile original("f.json");
    // Written as -2147483647 - 1 because the literal 2147483648 does not fit in int, so negating
    // it would not give an int expression.
    original.SetInt("int", -2147483647 - 1);
    original.SetLong("long", 5000000000);
    original.SetLong("longMax", 9223372036854775807);
    original.SetBool("bool", false);
    original.SetString("text", "Grüße \xE2\x9C\x93 \\ / \t");
    original.SetString("empty", "");

    PreferenceFile loaded("f.json");
    loaded.LoadJson(original.ToJson());
    EXPECT_EQ(loaded.AllValues(), original.AllValues());
    // LoadJson leaves the file clean even though it filled every key.
    EXPECT_FALSE(loaded.Dirty());
    // Writing again gives identical text, so the output is fixed for a given set of values.
    EXPECT_EQ(loaded.ToJson(), original.ToJson());
}

TEST(PreferenceFileTest, NumbersBecomeIntsThenLongsAndOtherMembersAreDropped) {
    struct Case {
        const char* json;
        std::optional<PreferenceValue> expected;  // nullopt: the member is skipped
    };
    // Integers that fit in 32 bits become ints, and larger ones up to the 64-bit limits become
    // longs. Anything past those limits, any fraction or exponent (even 1.0), null, arrays and
    // objects are dropped.
    const Case cases[] = {
        {"5", PreferenceValue(std::int32_t{5})},
        {"-2147483648", PreferenceValue(std::int32_t{-2147483647 - 1})},
        {"2147483648", PreferenceValue(std::int64_t{2147483648})},
        {"-2147483649", PreferenceValue(std::int64_t{-2147483649})},
        {"5000000000", PreferenceValue(std::int64_t{5000000000})},
        {"9223372036854775807", PreferenceValue(std::int64_t{9223372036854775807})},
        {"9223372036854775808", std::nullopt},
        {"-9223372036854775809", std::nullopt},
        {"1.0", std::nullopt},
        {"1e2", std::nullopt},
        {"0.5", std::nullopt},
        {"null", std::nullopt},
        {"[1, 2]", std::nullopt},
        {"{\"x\": 1}", std::nullopt},
        {"true", PreferenceValue(true)},
        {"\"text\"", PreferenceValue(std::string("text"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        PreferenceFile file("f.json");
        // The trailing member after follows k so that each case also shows the parser carries on
        // past a skipped value.
        file.LoadJson(std::string("{\"k\": ") + c.json + ", \"after\": 1}");
        const PreferenceValue* value = file.Find("k");
        if (c.expected) {
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(*value, *c.expected);
        } else {
            EXPECT_EQ(value, nullptr);
        }
        // Members nested in a dropped object never leak to the top.
        EXPECT_FALSE(file.ContainsKey("x"));
        // after still loads, which shows that a dropped value of any shape was skipped as a whole.
        EXPECT_EQ(file.GetInt("after", 0), 1);
    }
}

TEST(PreferenceFileTest, DroppedMembersAreMissingFromTheNextWrite) {
    PreferenceFile file("f.json");
    file.LoadJson(R"({"a": 1.0, "b": null, "c": [], "d": {}, "e": 5000000000, "f": "s"})");
    // Only the long e and the string f survive, so a later write omits a through d.
    EXPECT_EQ(file.ToJson(), "{\n  \"e\": 5000000000,\n  \"f\": \"s\"\n}");
}

TEST(PreferenceFileTest, TheLaterOfTwoEqualKeysWins) {
    PreferenceFile file("f.json");
    // For a, the later bool replaces the earlier int, including its kind.
    file.LoadJson(R"({"a": 1, "a": true, "b": 1, "b": null})");
    EXPECT_TRUE(file.GetBool("a", false));
    // A skipped later member does not undo the earlier value.
    EXPECT_EQ(file.GetInt("b", 0), 1);
}

TEST(PreferenceFileTest, ATopLevelThatIsNotAnObjectLoadsEmpty) {
    // Each is valid JSON whose top level is not an object. LoadJson accepts it but discards the
    // old key, leaving the map empty and clean; the object inside the array is not flattened into
    // it.
    for (const char* json : {"[1, 2]", "[{\"a\": 1}]", "\"text\"", "12", "true", "null"}) {
        SCOPED_TRACE(json);
        PreferenceFile file("f.json");
        file.SetInt("old", 1);
        EXPECT_NO_THROW(file.LoadJson(json));
        EXPECT_TRUE(file.AllValues().empty());
        EXPECT_FALSE(file.Dirty());
    }
}

TEST(PreferenceFileTest, MalformedJsonFailsAndLeavesTheFileEmpty) {
    // Each input breaks strict JSON: empty or blank text, an unclosed object, a trailing comma,
    // comments, two top-level values, single quotes, a leading zero, a lone byte-order mark, and a
    // string whose bytes are not valid UTF-8.
    for (const char* json : {"", "   ", "{", "{\"a\": 1,}", "// note\n{}", "{\"a\": 1 /* c */}", "{} {}",
                             "{'a': 1}", "{\"a\": 01}", "\xEF\xBB\xBF", "{\"a\": \"\xC3\"}"}) {
        SCOPED_TRACE(json);
        PreferenceFile file("f.json");
        file.SetInt("old", 1);
        EXPECT_THROW(file.LoadJson(json), Pelmora2D::InvalidDataException);
        // On failure the old key is gone too, so earlier values never mix with a partly parsed
        // file.
        EXPECT_TRUE(file.AllValues().empty());
        EXPECT_FALSE(file.Dirty());
    }
}

TEST(PreferenceFileTest, AByteOrderMarkIsAccepted) {
    PreferenceFile file("f.json");
    // The mark is skipped when JSON follows it; on its own it is one of the malformed cases above.
    file.LoadJson("\xEF\xBB\xBF{\"a\": 3}");
    EXPECT_EQ(file.GetInt("a", 0), 3);
}

TEST(PreferenceFileTest, TextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
    PreferenceFile file("f.json");
    file.SetString("bad", "a\xFF");
    std::string json = file.ToJson();
    PreferenceFile loaded("f.json");
    loaded.LoadJson(json);
    // The invalid byte is written as the Unicode replacement character, so the text that loads
    // back differs from the text that was set.
    EXPECT_EQ(*loaded.Find("bad"), PreferenceValue(std::string("a\xEF\xBF\xBD")));
}

}  // namespace
}  // namespace Velvane::Saving
