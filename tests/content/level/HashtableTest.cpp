/*
 * Checks the level item bag: Set, GetObject on slash-separated key paths, the typed numeric
 * getters, removal, lookup and ToString. Item() builds a sample bag with the awkward cases, and
 * the table-driven tests run each case against one bag, mapping its expected failure to an
 * exception type and an exact message. That message names the full path and the key where the walk
 * stopped. Order is kept: setting a key again leaves it in place, a removed key set again goes to
 * the end, and ToString writes entries in that order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>

#include "content/level/Hashtable.h"
#include "content/level/List.h"
#include "engine/util/Exceptions.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Content {
namespace {

using Pelmora2D::Vector2;

// The bag of a level item as the reader makes it, with the corners the getters must handle: an
// absent value, a point, nested bags and an empty key.
std::shared_ptr<Hashtable> Item() {
    // config holds "id" with a null value, so a present null can be told apart from a missing key.
    auto config = std::make_shared<Hashtable>();
    config->Set("type", "circle");
    config->Set("id", nullptr);
    config->Set("nested", std::make_shared<Hashtable>(Hashtable{{"deep", "x"}}));
    auto item = std::make_shared<Hashtable>();
    item->Set("name", "hero");
    item->Set("config", config);
    item->Set("position", Vector2(1, 2));
    item->Set("", "empty key");
    // a → "" → b is reached by "a//b", whose empty middle segment must be looked up as a key, not
    // skipped.
    item->Set("a", std::make_shared<Hashtable>(
                       Hashtable{{"", std::make_shared<Hashtable>(Hashtable{{"b", "c"}})}}));
    return item;
}

// Which exception a case expects; None means the call returns a value.
enum class Failure { None, KeyNotFound, Null, NotABag };

TEST(HashtableTest, GetObjectWalksKeyPaths) {
    struct Case {
        const char* Path;
        bool Required;
        std::optional<std::string> Text;  // the text found; none for an absent result
        Failure Fails;
        const char* Message;
    };
    // Not required, a missing key, a null value or a null in the middle of a path all read as
    // null; required, they throw, naming the segment where the walk stopped. A non-bag in the
    // middle throws even when not required, e.g. "name/x" stops at the string "name".
    const Case cases[] = {
        {"name", true, "hero", Failure::None, ""},
        {"config/type", true, "circle", Failure::None, ""},
        {"config/nested/deep", false, "x", Failure::None, ""},
        {"a//b", true, "c", Failure::None, "an empty key between two slashes is a key"},
        {"", true, "empty key", Failure::None, ""},
        {"missing", false, std::nullopt, Failure::None, ""},
        {"missing", true, std::nullopt, Failure::KeyNotFound,
         "Hashtable key `missing` not found - at `missing`."},
        {"config/missing", true, std::nullopt, Failure::KeyNotFound,
         "Hashtable key `config/missing` not found - at `missing`."},
        {"config/", true, std::nullopt, Failure::KeyNotFound, "Hashtable key `config/` not found - at ``."},
        {"config/id", false, std::nullopt, Failure::None, ""},
        {"config/id", true, std::nullopt, Failure::Null, "Hashtable key `config/id` is null - at `id`."},
        {"config/id/more", false, std::nullopt, Failure::None, ""},
        {"config/id/more", true, std::nullopt, Failure::Null,
         "Hashtable key `config/id/more` is null - at `id`."},
        {"name/x", false, std::nullopt, Failure::NotABag,
         "Hashtable key `name/x` is a String, not a Hashtable - at `name`."},
        {"position/X", true, std::nullopt, Failure::NotABag,
         "Hashtable key `position/X` is a FlashPoint, not a Hashtable - at `position`."},
    };
    auto item = Item();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Path) + (c.Required ? " required" : ""));
        // Nothing modifies the bag, so the cases can share it in any order.
        auto get = [&] { return item->GetObject(c.Path, c.Required); };
        switch (c.Fails) {
            case Failure::None: {
                Value value = get();
                if (c.Text) {
                    ASSERT_NE(value.Text(), nullptr);
                    EXPECT_EQ(*value.Text(), *c.Text);
                } else {
                    EXPECT_TRUE(value.IsNull());
                }
                break;
            }
            case Failure::KeyNotFound:
                EXPECT_TRUE(Testing::ThrowsWithMessage<Pelmora2D::KeyNotFoundException>(get, c.Message));
                break;
            case Failure::Null:
                EXPECT_TRUE(Testing::ThrowsWithMessage<Pelmora2D::InvalidOperationException>(get, c.Message));
                break;
            case Failure::NotABag:
                EXPECT_TRUE(Testing::ThrowsWithMessage<Pelmora2D::InvalidCastException>(get, c.Message));
                break;
        }
    }
}

TEST(HashtableTest, AnItemWithoutConfigHasNoIdAndRequiringItNamesTheMissingBag) {
    Hashtable item;
    item.Set("position", Vector2(0, 0));
    // With config absent, the optional read is null and the required one names config, the first
    // missing segment, not id.
    EXPECT_TRUE(item.GetObject("config/id", false).IsNull());
    EXPECT_TRUE(Testing::ThrowsWithMessage<Pelmora2D::KeyNotFoundException>(
        [&] { item.GetObject("config/id", true); }, "Hashtable key `config/id` not found - at `config`."));
}

TEST(HashtableTest, TypedGettersReadTextWithTheInvariantNumberReader) {
    enum class Getter { Float, Int, UInt, Short };
    enum class Outcome { Value, Format, Overflow, NotFinite };
    struct Case {
        Getter Read;
        Value Stored;
        double Expected;
        Outcome Result;
    };
    // Floats take "." as the decimal point and "," as a group separator, so "1,5" reads as 15
    // while GetInt rejects it. Non-text values read as 0; NaN, infinities and values past the
    // float range such as 1e39 throw; integers outside their type overflow, and "-0" is a valid
    // unsigned 0.
    const Case cases[] = {
        {Getter::Float, Value("1.5"), 1.5, Outcome::Value},
        {Getter::Float, Value("1,5"), 15, Outcome::Value},  // "," separates groups of digits
        {Getter::Float, Value(" -2.5e1 "), -25, Outcome::Value},
        {Getter::Float, Value("1,000.25"), 1000.25, Outcome::Value},
        {Getter::Float, Value("abc"), 0, Outcome::Format},
        {Getter::Float, Value(""), 0, Outcome::Format},
        {Getter::Float, Value("NaN"), 0, Outcome::NotFinite},
        {Getter::Float, Value("-Infinity"), 0, Outcome::NotFinite},
        {Getter::Float, Value("1e39"), 0, Outcome::NotFinite},  // beyond the float range
        {Getter::Float, Value("3.4e38"), 3.4e38f, Outcome::Value},
        {Getter::Float, Value(Vector2(3, 4)), 0, Outcome::Value},  // not text: 0
        {Getter::Float, Value(true), 0, Outcome::Value},
        {Getter::Float, Value(std::make_shared<Hashtable>()), 0, Outcome::Value},
        {Getter::Int, Value(" -12 "), -12, Outcome::Value},
        {Getter::Int, Value("+7"), 7, Outcome::Value},
        {Getter::Int, Value("2147483647"), 2147483647, Outcome::Value},
        {Getter::Int, Value("2147483648"), 0, Outcome::Overflow},
        {Getter::Int, Value("1.5"), 0, Outcome::Format},
        {Getter::Int, Value("1,5"), 0, Outcome::Format},  // integers take no group separators
        {Getter::Int, Value(std::make_shared<List>()), 0, Outcome::Value},
        {Getter::UInt, Value("4294967295"), 4294967295.0, Outcome::Value},
        {Getter::UInt, Value("-1"), 0, Outcome::Overflow},
        {Getter::UInt, Value("-0"), 0, Outcome::Value},
        {Getter::Short, Value("-32768"), -32768, Outcome::Value},
        {Getter::Short, Value("32768"), 0, Outcome::Overflow},
        {Getter::Short, Value("x1"), 0, Outcome::Format},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Read));
        SCOPED_TRACE(c.Stored.TypeName() + " " + c.Stored.ToString());
        Hashtable bag;
        // Reading through a two-segment path lets the not-finite message show both the full path
        // and the last key.
        bag.Set("config", std::make_shared<Hashtable>(Hashtable{{"v", c.Stored}}));
        // The getters return different types; the lambda widens each to double so one comparison
        // serves all.
        std::function<double()> read = [&]() -> double {
            switch (c.Read) {
                case Getter::Float:
                    return bag.GetFloat("config/v");
                case Getter::Int:
                    return bag.GetInt("config/v");
                case Getter::UInt:
                    return bag.GetUInt("config/v");
                case Getter::Short:
                    return bag.GetShort("config/v");
            }
            return 0;
        };
        switch (c.Result) {
            case Outcome::Value:
                EXPECT_EQ(read(), c.Expected);
                break;
            case Outcome::Format:
                EXPECT_THROW(read(), Pelmora2D::FormatException);
                break;
            case Outcome::Overflow:
                EXPECT_THROW(read(), Pelmora2D::OverflowException);
                break;
            case Outcome::NotFinite:
                EXPECT_TRUE(Testing::ThrowsWithMessage<Pelmora2D::InvalidDataException>(
                    read, "Hashtable key `config/v` is not a finite number - at `v`."));
                break;
        }
    }
}

TEST(HashtableTest, TypedGettersRequireTheirValue) {
    Hashtable bag;
    // Typed getters read as required: a missing key and a null value both throw.
    bag.Set("none", nullptr);
    EXPECT_TRUE(Testing::ThrowsWithMessage<Pelmora2D::KeyNotFoundException>(
        [&] { bag.GetInt("z"); }, "Hashtable key `z` not found - at `z`."));
    EXPECT_TRUE(Testing::ThrowsWithMessage<Pelmora2D::InvalidOperationException>(
        [&] { bag.GetFloat("none"); }, "Hashtable key `none` is null - at `none`."));
}

TEST(HashtableTest, SettingAKeyAgainReplacesItsValueInPlace) {
    Hashtable bag;
    bag.Set("z", "1");
    bag.Set("type", "circle");
    // Setting z again keeps it first and the count at 2.
    bag.Set("z", "2");
    ASSERT_EQ(bag.Count(), 2u);
    EXPECT_EQ(*bag.begin()->second.Text(), "2");
    EXPECT_EQ(bag.begin()->first, "z");

    // Remove reports whether the key was there.
    EXPECT_TRUE(bag.Remove("z"));
    EXPECT_FALSE(bag.Remove("z"));
    EXPECT_FALSE(bag.ContainsKey("z"));
    EXPECT_EQ(*bag.GetObject("type", true).Text(), "circle")
        << "the entries after a removed one are still found";
    bag.Set("z", "3");
    EXPECT_EQ(bag.begin()->first, "type") << "a key set after its removal goes to the end";
}

TEST(HashtableTest, KeysCompareExactly) {
    Hashtable bag;
    bag.Set("Width", "1");
    // Lookups are case- and whitespace-sensitive.
    EXPECT_TRUE(bag.ContainsKey("Width"));
    EXPECT_FALSE(bag.ContainsKey("width"));
    EXPECT_FALSE(bag.ContainsKey("Width "));
}

TEST(HashtableTest, AKeyWithAnAbsentValueIsPresent) {
    Hashtable bag;
    bag.Set("foreground", nullptr);
    EXPECT_TRUE(bag.ContainsKey("foreground"));
    ASSERT_NE(bag.Find("foreground"), nullptr);
    // Find returns an entry for a null-valued key and null for an absent one, so it separates the
    // two cases GetObject(false) merges.
    EXPECT_TRUE(bag.Get("foreground").IsNull());
    EXPECT_EQ(bag.Find("background"), nullptr);
    EXPECT_TRUE(bag.GetObject("foreground", false).IsNull()) << "yet the presence idiom reads it as missing";
}

TEST(HashtableTest, ALargeBagFindsEveryKey) {
    Hashtable bag;
    // A thousand keys with one removed from the middle check that lookups survive removal at
    // scale; each value is twice its key, parsed back by GetInt.
    for (int i = 0; i < 1000; ++i) {
        bag.Set(std::to_string(i), std::to_string(i * 2));
    }
    bag.Remove("500");
    for (int i = 0; i < 1000; ++i) {
        if (i != 500) {
            ASSERT_EQ(bag.GetInt(std::to_string(i)), i * 2) << i;
        }
    }
    EXPECT_EQ(bag.Count(), 999u);
}

TEST(HashtableTest, ToStringWritesOneLinePerEntryAndIndentsNestedBags) {
    Hashtable bag;
    bag.Set("type", "circle");
    bag.Set("id", nullptr);
    bag.Set("config", std::make_shared<Hashtable>(Hashtable{
                          {"z", "3"},
                          {"fixture", std::make_shared<Hashtable>(Hashtable{{"sticky", "true"}})},
                          {"empty", std::make_shared<Hashtable>()},
                      }));
    bag.Set("position", Vector2(1.5f, 2));
    bag.Set("dust", true);
    // A nested bag prints its key, a colon and a space, then its entries prefixed by "|    " per
    // level; null prints as <null>, a point as <x, y>, a bool as True, and an empty bag adds no
    // lines.
    EXPECT_EQ(bag.ToString(),
              "type: circle\n"
              "id: <null>\n"
              "config: \n"
              "|    z: 3\n"
              "|    fixture: \n"
              "|    |    sticky: true\n"
              "|    empty: \n"
              "position: <1.5, 2>\n"
              "dust: True\n");
    EXPECT_EQ(Hashtable().ToString(), "");
}

}  // namespace
}  // namespace Velvane::Content
