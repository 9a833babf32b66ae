/*
 * Checks how LevelXmlReader turns level XML into Values. The __type__ attribute of each element
 * picks null, a bag, a list, a point or a Level. The element's attributes and child elements
 * become that value's members, under keys that LevelXmlReader::Key derives from their names.
 * ReadElement parses a single element with pugixml and hands over its document element. ReadFile
 * reads a whole stream under the name "f.xml", which brings in the document-level checks and the
 * file-name prefix on messages. Most failures are expected as InvalidDataException with an exact
 * message, checked through InvalidData.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <sstream>

#include "content/level/LevelXmlReader.h"
#include "engine/util/Exceptions.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Content {
namespace {

using Pelmora2D::Vector2;
using Testing::ThrowsWithMessage;

// A whole file, read under the name "f.xml".
std::shared_ptr<Level> ReadFile(const std::string& text) {
    std::istringstream stream(text);
    // The name given to Read only labels messages, which is why the expected whole-file messages
    // below start with "f.xml: ".
    return LevelXmlReader::Read(stream, "f.xml");
}

// One value element, read on its own.
Value ReadElement(const std::string& text) {
    pugi::xml_document document;
    // Comments and processing instructions are parsed as nodes so that the reader sees them inside
    // a value and refuses them; pugixml's default flags would drop them before the reader ran.
    pugi::xml_parse_result parsed =
        document.load_string(text.c_str(), pugi::parse_default | pugi::parse_comments | pugi::parse_pi);
    EXPECT_TRUE(parsed) << parsed.description();
    return LevelXmlReader::Read(document.document_element());
}

// A level file whose properties hold the given members of a bag element.
std::string LevelWith(const std::string& properties) {
    // The root already holds an empty items list, so a caller adds only levelProperties to get a
    // Level that passes every file check; an empty argument leaves levelProperties out.
    return R"(<level __type__="Level"><items __type__="NSMutableArray"/>)" + properties + "</level>";
}

// Runs f and checks that it throws an InvalidDataException with exactly this message.
template <class F>
::testing::AssertionResult InvalidData(F&& f, const std::string& message) {
    return ThrowsWithMessage<Pelmora2D::InvalidDataException>(std::forward<F>(f), message);
}

// Elements that fail to read with an InvalidDataException of the given message, or that read when
// the message is null.
struct ElementCase {
    std::string Element;
    const char* Message;
};

void ExpectElementFailures(std::initializer_list<ElementCase> cases) {
    for (const ElementCase& c : cases) {
        // The cases share one test, so each failure report names the element text it came from.
        SCOPED_TRACE(c.Element);
        if (c.Message == nullptr) {
            EXPECT_NO_THROW(ReadElement(c.Element));
        } else {
            EXPECT_TRUE(InvalidData([&] { ReadElement(c.Element); }, c.Message));
        }
    }
}

// Every tag except "null" matches without regard to case, so "lEVEL" reads as a Level and
// "nsmutablearray" as a List.
TEST(LevelXmlReaderTest, TypeTagsSelectTheKindOfValue) {
    struct Case {
        const char* Element;
        const char* Kind;
    };
    const Case cases[] = {
        {R"(<v __type__="null"/>)", "null"},
        {R"(<v __type__="NSMutableDictionary"/>)", "Hashtable"},
        {R"(<v __type__="nsmutabledictionary"/>)", "Hashtable"},
        {R"(<v __type__="NSMutableArray"/>)", "List"},
        {R"(<v __type__="nsmutablearray"/>)", "List"},
        {R"(<v __type__="FlashPoint"/>)", "FlashPoint"},
        {R"(<v __type__="FLASHPOINT"/>)", "FlashPoint"},
        {R"(<v __type__="Level"/>)", "Level"},
        {R"(<v __type__="lEVEL"/>)", "Level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Element);
        EXPECT_EQ(ReadElement(c.Element).TypeName(), c.Kind);
    }
    // "null" must be lower case and tags are not trimmed, so " null" and "" are unknown. The tag
    // must be an unprefixed __type__ attribute. A namespaced element is named as {namespace}local.
    // A child without a tag fails under its own name.
    ExpectElementFailures({
        {R"(<v __type__="NULL"/>)", "<v> has the unknown type 'NULL'."},
        {R"(<v __type__="Null"/>)", "<v> has the unknown type 'Null'."},
        {R"(<v __type__=" null"/>)", "<v> has the unknown type ' null'."},
        {R"(<v __type__=""/>)", "<v> has the unknown type ''."},
        {R"(<v __type__="NSMutableDictionaryX"/>)", "<v> has the unknown type 'NSMutableDictionaryX'."},
        {R"(<v type="null"/>)", "<v> has no __type__."},
        {R"(<v xmlns:p="urn:p" p:__type__="null"/>)", "<v> has no __type__."},
        {R"(<v xmlns="urn:a"/>)", "<{urn:a}v> has no __type__."},
        {R"(<v __type__="NSMutableDictionary"><w/></v>)", "<w> has no __type__."},
    });
}

// Key handles a name in one of three ways. A leading "__" is cut off and nothing else changes, so
// "__width" stays "width" and "___" becomes "_". A name matching one of the listed spellings
// without regard to case takes that spelling, so "wIdTh" gives "Width" and "TILEDATA" gives
// "TileData". Near misses such as "widths", "_x" or "type" keep their spelling.
TEST(LevelXmlReaderTest, MemberNamesFormKeys) {
    struct Case {
        const char* Name;
        const char* Key;
    };
    const Case cases[] = {
        {"x", "X"},
        {"Y", "Y"},
        {"width", "Width"},
        {"WIDTH", "Width"},
        {"Width", "Width"},
        {"wIdTh", "Width"},
        {"height", "Height"},
        {"frames", "Frames"},
        {"TILEDATA", "TileData"},
        {"anchor", "Anchor"},
        {"usesheet", "UseSheet"},
        {"widths", "widths"},
        {"type", "type"},
        {"__12", "12"},
        {"__", ""},
        {"__x", "x"},
        {"___", "_"},
        {"_x", "_x"},
        {"_", "_"},
        {"__width", "width"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(LevelXmlReader::Key(c.Name), c.Key);
        // The same key whether the member is an attribute or an element.
        auto fromAttribute =
            ReadElement(std::string(R"(<b __type__="NSMutableDictionary" )") + c.Name + "=\"1\"/>")
                .AsHashtable();
        // The child needs __type__="null" because every element member must name its type; the
        // null it yields is still stored under its key, which ContainsKey below relies on.
        auto fromElement = ReadElement(std::string(R"(<b __type__="NSMutableDictionary"><)") + c.Name +
                                       R"( __type__="null"/></b>)")
                               .AsHashtable();
        EXPECT_TRUE(fromAttribute->ContainsKey(c.Key));
        EXPECT_TRUE(fromElement->ContainsKey(c.Key));
    }
}

// Attributes are read before child elements and each member is set in turn, so the later <z>
// element replaces z="1". Three keys remain (z, type, position), and the __type__ attribute itself
// is never stored.
TEST(LevelXmlReaderTest, ABagStoresMembersInOrderAndALaterMemberWins) {
    auto bag = ReadElement(R"(<b __type__="NSMutableDictionary" z="1" type="circle">
            <z __type__="NSMutableDictionary"/>
            <position __type__="FlashPoint" x="1" y="2"/>
        </b>)")
                   .AsHashtable();
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->Count(), 3u);
    EXPECT_NE(bag->Get("z").AsHashtable(), nullptr) << "the child element replaces the attribute";
    EXPECT_EQ(*bag->Get("type").Text(), "circle");
    EXPECT_EQ(*bag->Get("position").Point(), Vector2(1, 2));
    EXPECT_FALSE(bag->ContainsKey("__type__"));
}

// Attribute values reach the bag as text after entity expansion only. Spaces are not trimmed, "
// 1,5 " is not parsed as a number, and an empty value is kept as an empty string.
TEST(LevelXmlReaderTest, AttributeTextIsKeptAsWritten) {
    auto bag = ReadElement(R"(<b __type__="NSMutableDictionary" a=" 1,5 " b="&lt;&amp;&quot;&#10;" c=""/>)")
                   .AsHashtable();
    EXPECT_EQ(*bag->Get("a").Text(), " 1,5 ");
    EXPECT_EQ(*bag->Get("b").Text(), "<&\"\n");
    EXPECT_EQ(*bag->Get("c").Text(), "");
}

// The entries of a list as short texts: the text of a text entry, "-" for an absent one, "{}" for a
// bag.
std::vector<std::string> Entries(const List& list) {
    std::vector<std::string> entries;
    for (const Value& value : list) {
        entries.push_back(value.Text() != nullptr ? *value.Text() : value.IsNull() ? "-" : "{}");
    }
    return entries;
}

// A member named "__N" goes to index N, and the list grows to its largest index plus one with
// absent values in the gaps: __2 alone gives "-", "-", "c". The index is parsed as a number, so
// "__00" and "__01" land at 0 and 1. When two members give the same index, the later one wins.
TEST(LevelXmlReaderTest, ListsPlaceMembersByIndex) {
    struct Case {
        const char* Element;
        std::vector<std::string> Entries;
    };
    const Case cases[] = {
        {R"(<l __type__="NSMutableArray"/>)", {}},
        {R"(<l __type__="NSMutableArray"><__2 __type__="null"/><__0 __type__="NSMutableDictionary"/></l>)",
         {"{}", "-", "-"}},
        {R"(<l __type__="NSMutableArray" __1="b" __0="a"/>)", {"a", "b"}},
        {R"(<l __type__="NSMutableArray" __2="c"/>)", {"-", "-", "c"}},
        // A repeated index: the later member wins, and elements come after attributes.
        {R"(<l __type__="NSMutableArray" __0="a" __1="b"><__0 __type__="null"/></l>)", {"-", "b"}},
        {R"(<l __type__="NSMutableArray"><__1 __type__="null"/><__1 __type__="NSMutableDictionary"/></l>)",
         {"-", "{}"}},
        {R"(<l __type__="NSMutableArray" __00="a" __01="b"/>)", {"a", "b"}},
        {R"(<l __type__="NSMutableArray" __-0="a"/>)", {"a"}},  // a sign is allowed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Element);
        auto list = ReadElement(c.Element).AsList();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(Entries(*list), c.Entries);
    }
}

// The part after "__" must parse as a 32-bit signed number. "x" (which maps to the key X), "1a"
// and an empty rest fail to parse, 2147483648 is one past the largest int, and -1 is below zero.
// Indices run from 0 to 100000, so __100000 builds 100001 entries and one more is refused.
TEST(LevelXmlReaderTest, ListIndicesMustBeNumbersInRange) {
    // read returns a callable rather than running it, so EXPECT_THROW and InvalidData can each
    // invoke it themselves.
    auto read = [](const char* attribute) {
        return
            [attribute] { ReadElement(std::string(R"(<l __type__="NSMutableArray" )") + attribute + "/>"); };
    };
    EXPECT_THROW(read(R"(x="1")")(), Pelmora2D::FormatException) << "x is the key X";
    EXPECT_THROW(read(R"(__1a="1")")(), Pelmora2D::FormatException);
    EXPECT_THROW(read(R"(__="1")")(), Pelmora2D::FormatException);
    EXPECT_THROW(read(R"(__2147483648="1")")(), Pelmora2D::OverflowException);
    EXPECT_THROW(read(R"(__-1="1")")(), Pelmora2D::IndexOutOfRangeException);
    EXPECT_EQ(ReadElement(R"(<l __type__="NSMutableArray" __100000="1"/>)").AsList()->Count(), 100001u);
    EXPECT_TRUE(InvalidData(read(R"(__100001="1")"),
                            "<l> gives the list index 100001, above the largest index 100000."));
}

// Read from a file, the same limit failure gains the file name in front; 2000000000 is far above
// the limit but still within the int range.
TEST(LevelXmlReaderTest, AListIndexAboveTheLimitNamesTheFile) {
    EXPECT_TRUE(InvalidData(
        [] {
            ReadFile(
                R"(<level __type__="Level"><items __type__="NSMutableArray" __2000000000="x"/></level>)");
        },
        "f.xml: <items> gives the list index 2000000000, above the largest index 100000."));
}

// Coordinates are parsed as floats in one fixed format. Spaces around the number, a leading "+"
// and an exponent are accepted. A comma is a group separator, not a decimal point, so "1,5" reads
// as 15 and " 1,000.5 " as 1000.5. A missing coordinate stays 0.
TEST(LevelXmlReaderTest, PointsReadTheirCoordinatesInvariantly) {
    struct Case {
        const char* Members;
        Vector2 Expected;
    };
    const Case cases[] = {
        {R"(x="1.5" y="-2")", {1.5f, -2}},
        {R"(y="3")", {0, 3}},
        {R"(x="4")", {4, 0}},
        {"", {0, 0}},
        {R"(X=" 1,000.5 " Y="+1e3")", {1000.5f, 1000}},
        {R"(x="1,5" y=".25")", {15, 0.25f}},
        {R"(x="1" __X="2")", {2, 0}},  // a repeated member overwrites
        {R"(x="0.1")", {0.1f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Members);
        Value value = ReadElement(std::string(R"(<p __type__="FlashPoint" )") + c.Members + "/>");
        ASSERT_NE(value.Point(), nullptr);
        // Points compare exactly, so "0.1" must produce the same float as the literal 0.1f.
        EXPECT_EQ(*value.Point(), c.Expected);
    }
}

// Member names are mapped through Key before the check, so the child <x> is reported as X while
// <z> keeps its name. Child elements holding null or a point count as not a number.
TEST(LevelXmlReaderTest, PointMembersMustBeNumbersNamedXOrY) {
    EXPECT_THROW(ReadElement(R"(<p __type__="FlashPoint" x="abc"/>)"), Pelmora2D::FormatException);
    EXPECT_THROW(ReadElement(R"(<p __type__="FlashPoint" x=""/>)"), Pelmora2D::FormatException);
    // The value is read before its key is looked at.
    EXPECT_THROW(ReadElement(R"(<p __type__="FlashPoint" width="abc"/>)"), Pelmora2D::FormatException);
    ExpectElementFailures({
        {R"(<p __type__="FlashPoint" width="1"/>)", "A FlashPoint has no member 'Width'."},
        {R"(<p __type__="FlashPoint"><x __type__="null"/></p>)", "<p> has a X that is not a number."},
        {R"(<p __type__="FlashPoint"><z __type__="FlashPoint"/></p>)", "<p> has a z that is not a number."},
    });
}

// Inside a value only child elements may stand. Text, comments, processing instructions and CDATA
// each fail with the node's kind in the message, whether alone, after a member, or inside a list,
// point or Level.
TEST(LevelXmlReaderTest, OnlyElementsMayStandInsideAValue) {
    ExpectElementFailures({
        {R"(<b __type__="NSMutableDictionary">text</b>)", "<b> holds a Text node."},
        {R"(<b __type__="NSMutableDictionary"><!-- note --></b>)", "<b> holds a Comment node."},
        {R"(<b __type__="NSMutableDictionary"><?editor mark?></b>)",
         "<b> holds a ProcessingInstruction node."},
        {R"(<b __type__="NSMutableDictionary"><![CDATA[x]]></b>)", "<b> holds a CDATA node."},
        {R"(<b __type__="NSMutableDictionary"><a __type__="null"/> tail</b>)", "<b> holds a Text node."},
        {R"(<b __type__="NSMutableArray"><__0 __type__="null"/><!-- x --></b>)", "<b> holds a Comment node."},
        {R"(<b __type__="FlashPoint" x="1">2</b>)", "<b> holds a Text node."},
        {R"(<b __type__="Level"><?x?></b>)", "<b> holds a ProcessingInstruction node."},
        {R"(<b __type__="null">an absent value reads no members</b>)", nullptr},
        {"<b __type__=\"NSMutableDictionary\">\n  \t\n</b>", nullptr},  // white space carries nothing
    });
}

// A Level takes two lower-case members: "items" holding a list and "levelProperties" holding a
// bag. An absent member leaves its pointer null. Any other name, spelling or kind fails with a
// message naming the key and the kind found, and an attribute counts as a String.
TEST(LevelXmlReaderTest, ALevelHoldsItemsAndLevelPropertiesOnly) {
    auto level = ReadElement(R"(<l __type__="Level">
            <items __type__="NSMutableArray"/>
            <levelProperties __type__="NSMutableDictionary" Width="960"/>
        </l>)")
                     .AsLevel();
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level->Items, nullptr);
    ASSERT_NE(level->LevelProperties, nullptr);
    EXPECT_EQ(level->LevelProperties->GetFloat("Width"), 960.0f);

    auto empty = ReadElement(R"(<l __type__="Level"/>)").AsLevel();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->Items, nullptr);
    EXPECT_EQ(empty->LevelProperties, nullptr);

    auto repeated = ReadElement(R"(<l __type__="Level"><items __type__="NSMutableArray" __0="a"/>
            <items __type__="null"/><items __type__="NSMutableArray" __1="b"/></l>)")
                        .AsLevel();
    // The last list holds only __1, so its two entries show it replaced both the first list and
    // the null between them.
    EXPECT_EQ(repeated->Items->Count(), 2u) << "the last of repeated members wins";

    ExpectElementFailures({
        {R"(<l __type__="Level"><Items __type__="NSMutableArray"/></l>)",
         "A Level has no member 'Items' holding a List."},
        {R"(<l __type__="Level"><items __type__="NSMutableDictionary"/></l>)",
         "A Level has no member 'items' holding a Hashtable."},
        {R"(<l __type__="Level"><levelProperties __type__="NSMutableArray"/></l>)",
         "A Level has no member 'levelProperties' holding a List."},
        {R"(<l __type__="Level"><items __type__="FlashPoint"/></l>)",
         "A Level has no member 'items' holding a FlashPoint."},
        {R"(<l __type__="Level"><other __type__="null"/></l>)",
         "A Level has no member 'other' holding a null."},
        {R"(<l __type__="Level"><inner __type__="Level"/></l>)",
         "A Level has no member 'inner' holding a Level."},
        {R"(<l __type__="Level" items="x"/>)", "A Level has no member 'items' holding a String."},
    });
}

// A name with a prefix or default namespace becomes the key {namespace}local, while an unqualified
// name stays bare. The xmlns:p declaration is stored under the reserved xmlns namespace and
// xml:lang under the reserved xml namespace. A plain xmlns attribute is kept under the key
// "xmlns", and its default namespace also applies to the element that declares it.
TEST(LevelXmlReaderTest, NamespacedNamesReadAsNamespaceAndLocalName) {
    auto bag = ReadElement(R"(<b __type__="NSMutableDictionary" xmlns:p="urn:p" p:q="1" xml:lang="en">
            <c xmlns="urn:a" __type__="NSMutableDictionary"><d __type__="null"/></c>
            <p:e __type__="null"/>
        </b>)")
                   .AsHashtable();
    ASSERT_NE(bag, nullptr);
    EXPECT_TRUE(bag->ContainsKey("{http://www.w3.org/2000/xmlns/}p"));
    EXPECT_TRUE(bag->ContainsKey("{urn:p}q"));
    EXPECT_TRUE(bag->ContainsKey("{http://www.w3.org/XML/1998/namespace}lang"));
    EXPECT_TRUE(bag->ContainsKey("{urn:p}e"));
    auto inner = bag->Get("{urn:a}c").AsHashtable();
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(*inner->Get("xmlns").Text(), "urn:a");
    EXPECT_TRUE(inner->ContainsKey("{urn:a}d")) << "the default namespace reaches the children";
}

// A well-formed level with n bags nested under its properties.
std::string Nested(int bags) {
    // The root Level is one value deep and levelProperties a second, so n bags reach depth n + 2:
    // Nested(254) is 256 deep and reads, while Nested(255) is 257 deep and is refused.
    std::string open;
    std::string close;
    for (int i = 0; i < bags; ++i) {
        open += R"(<b __type__="NSMutableDictionary">)";
        close += "</b>";
    }
    return LevelWith(R"(<levelProperties __type__="NSMutableDictionary">)" + open + close +
                     "</levelProperties>");
}

// The root must be a Level with non-null items and with levelProperties. The document must have
// exactly one root element and no text outside it. No attribute name may repeat, with prefixes
// compared by namespace, so p:a and q:a bound to one namespace clash. Every prefix must be
// declared.
TEST(LevelXmlReaderTest, FileFailures) {
    struct Case {
        const char* Name;
        std::string Text;
        std::string Message;
    };
    const Case cases[] = {
        {"a null root (a level file must hold a level)", R"(<level __type__="null"/>)",
         "f.xml: the root is null, not a Level."},
        {"a bag root", R"(<level __type__="NSMutableDictionary"/>)",
         "A level file holds a Hashtable, not a Level."},
        {"a list root", R"(<level __type__="NSMutableArray"/>)", "A level file holds a List, not a Level."},
        {"a point root", R"(<level __type__="FlashPoint"/>)",
         "A level file holds a FlashPoint, not a Level."},
        {"no items", R"(<level __type__="Level"><levelProperties __type__="NSMutableDictionary"/></level>)",
         "f.xml: the Level has no items."},
        {"null items",
         R"(<level __type__="Level"><items __type__="null"/><levelProperties __type__="NSMutableDictionary"/></level>)",
         "f.xml: the Level has no items."},
        {"no properties", R"(<level __type__="Level"><items __type__="NSMutableArray"/></level>)",
         "f.xml: the Level has no levelProperties."},
        {"no root", "<!-- nothing -->", "f.xml: the document has no root element."},
        {"empty", "", "f.xml: the document has no root element."},
        {"two roots", LevelWith("") + "<again/>", "f.xml: the document has more than one root element."},
        {"text before the root", "junk" + LevelWith(""),
         "f.xml: the document holds text outside its root element."},
        {"text after the root", LevelWith("") + "junk",
         "f.xml: the document holds text outside its root element."},
        {"a duplicate attribute", R"(<level __type__="Level" a="1" a="2"/>)",
         "f.xml: 'a' is a duplicate attribute name."},
        {"a duplicate by namespace",
         R"(<level __type__="Level" xmlns:p="urn:x" xmlns:q="urn:x" p:a="1" q:a="2"/>)",
         "f.xml: 'q:a' is a duplicate attribute name."},
        {"an undeclared prefix", R"(<level __type__="Level"><p:items __type__="null"/></level>)",
         "f.xml: 'p' is an undeclared prefix."},
        {"an undeclared attribute prefix", R"(<level __type__="Level" p:a="1"/>)",
         "f.xml: 'p' is an undeclared prefix."},
        {"too deep", Nested(255), "f.xml: <b> is nested deeper than 256 values."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_TRUE(InvalidData([&] { ReadFile(c.Text); }, c.Message));
    }
}

// Wording for malformed XML may come from the parser, so only the "f.xml: " prefix is checked;
// rfind from position 0 can match only at the start of the message.
TEST(LevelXmlReaderTest, MalformedXmlIsAnInvalidDataErrorNamingTheFile) {
    for (const char* text :
         {R"(<level __type__="Level">)", "<level __type__='Level'></other>", "<1/>", "<a b=1/>"}) {
        SCOPED_TRACE(text);
        try {
            ReadFile(text);
            ADD_FAILURE() << "read";
        } catch (const Pelmora2D::InvalidDataException& failure) {
            EXPECT_EQ(std::string(failure.what()).rfind("f.xml: ", 0), 0u) << failure.what();
        }
    }
}

// Markup outside the root, a byte-order mark, CR LF line ends and nesting right at the 256 limit
// must all still give a Level with both members set.
TEST(LevelXmlReaderTest, FilesThatRead) {
    struct Case {
        const char* Name;
        std::string Text;
    };
    const std::string level = LevelWith(R"(<levelProperties __type__="NSMutableDictionary"/>)");
    const Case cases[] = {
        {"plain", level},
        {"declaration, comments and instructions outside the root",
         "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- made by hand -->\n<?editor v2?>\n" + level +
             "\n<!-- end -->\n"},
        {"a byte-order mark", "\xEF\xBB\xBF" + level},
        {"CR LF line ends", "<?xml version=\"1.0\"?>\r\n" + level + "\r\n"},
        {"254 bags under the properties", Nested(254)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::shared_ptr<Level> read;
        ASSERT_NO_THROW(read = ReadFile(c.Text));
        ASSERT_NE(read, nullptr);
        EXPECT_NE(read->Items, nullptr);
        EXPECT_NE(read->LevelProperties, nullptr);
    }
}

TEST(LevelXmlReaderTest, AUtf16FileIsReadByItsByteOrderMark) {
    std::string utf8 = LevelWith(R"(<levelProperties __type__="NSMutableDictionary" name="Zoë"/>)");
    // The text is rebuilt as UTF-16LE after an FF FE byte-order mark by putting a zero byte after
    // each ASCII byte. The reader must find the encoding from that mark alone.
    std::string utf16 = "\xFF\xFE";
    // The text is ASCII apart from one two-byte character; widen it by hand.
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (static_cast<unsigned char>(utf8[i]) == 0xC3) {
            utf16 += '\xEB';  // U+00EB in UTF-16LE
            utf16 += '\0';
            // Skips the second byte of the UTF-8 pair, since the single code unit written above
            // already stands for the whole character.
            ++i;
        } else {
            utf16 += utf8[i];
            utf16 += '\0';
        }
    }
    auto level = ReadFile(utf16);
    EXPECT_EQ(*level->LevelProperties->Get("name").Text(), "Zo\xC3\xAB");
}

// The message of an element's own failure is expected as it stands, without the "f.xml: " prefix.
TEST(LevelXmlReaderTest, AnElementFailureStopsTheWholeRead) {
    // Earlier members were read before the failing one; nothing of them comes back.
    EXPECT_TRUE(InvalidData(
        [] {
            ReadFile(LevelWith(
                R"(<levelProperties __type__="NSMutableDictionary" Width="960"><backgrounds/></levelProperties>)"));
        },
        "<backgrounds> has no __type__."));
}

}  // namespace
}  // namespace Velvane::Content
