/*
 * Checks LevelXmlWriter against LevelXmlReader: a Level is written to text, read back and
 * compared. Values the XML form cannot carry are refused with InvalidOperationException. ReadBack
 * reads under the name "written.xml", and LevelWithProperties wraps a given bag in a Level with an
 * empty items list.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "content/level/LevelXmlReader.h"
#include "engine/util/Exceptions.h"
#include "tools/content/levels/LevelXmlWriter.h"

namespace Velvane::SampleContent {
namespace {

using Content::Hashtable;
using Content::Level;
using Content::List;
using Content::Value;

std::shared_ptr<Level> ReadBack(const std::string& text) {
    std::istringstream stream(text);
    return Content::LevelXmlReader::Read(stream, "written.xml");
}

std::shared_ptr<Level> LevelWithProperties(std::shared_ptr<Hashtable> properties) {
    auto level = std::make_shared<Level>();
    level->Items = std::make_shared<List>();
    level->LevelProperties = std::move(properties);
    return level;
}

TEST(LevelXmlWriterTest, WhatIsWrittenReadsBackAsTheSameTree) {
    auto properties = std::make_shared<Hashtable>();
    // Written as plain names, several of these keys would be changed or refused by the reader:
    // "width" maps to "Width", "__type__" is the tag, and "12" and "" are no XML names. The
    // ToString comparison below still expects every key back unchanged.
    properties->Set("Width", "960");
    properties->Set("width", "a key the reader would map");
    properties->Set("__type__", "a key that looks like the tag");
    properties->Set("12", "a key that is a number");
    properties->Set("", "the empty key");
    properties->Set("text", "<&\"> tab\there\nline\r");
    properties->Set("none", nullptr);
    properties->Set("point", Pelmora2D::Vector2(0.1f, -3e-7f));
    // Absent entries carry nothing of their own, and one is last, so this checks that the list's
    // full length of four survives the trip.
    auto list = std::make_shared<List>(List{"a", nullptr, std::make_shared<Hashtable>(), nullptr});
    properties->Set("list", list);
    auto inner = std::make_shared<Level>();
    properties->Set("level", inner);

    std::string text = LevelXmlWriter::Write(*LevelWithProperties(properties));
    auto read = ReadBack(text);
    EXPECT_EQ(read->LevelProperties->ToString(), properties->ToString());
    auto readList = read->LevelProperties->Get("list").AsList();
    ASSERT_NE(readList, nullptr);
    EXPECT_EQ(readList->Count(), 4u) << "absent entries keep their places, the last one too";
    EXPECT_EQ(*read->LevelProperties->Get("point").Point(), Pelmora2D::Vector2(0.1f, -3e-7f));
    // Writing the read-back tree again must give exactly the first text.
    EXPECT_EQ(LevelXmlWriter::Write(*read), text);
}

// Text values become attributes of their bag's element and other kinds child elements, so Height
// sits on levelProperties though set after backgrounds. The output has a declaration, two-space
// indents and a final newline.
TEST(LevelXmlWriterTest, TextsComeFirstAsAttributes) {
    auto properties = std::make_shared<Hashtable>();
    properties->Set("backgrounds", std::make_shared<List>());
    properties->Set("Height", "640");
    EXPECT_EQ(LevelXmlWriter::Write(*LevelWithProperties(properties)),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<level __type__=\"Level\">\n"
              "  <items __type__=\"NSMutableArray\"/>\n"
              "  <levelProperties __type__=\"NSMutableDictionary\" Height=\"640\">\n"
              "    <backgrounds __type__=\"NSMutableArray\"/>\n"
              "  </levelProperties>\n"
              "</level>\n");
}

// Booleans, keys that make no XML name (a space, a colon), text with a control character and plain
// objects are each refused with the key named in the message.
TEST(LevelXmlWriterTest, ValuesWithoutAFormInALevelFileAreRefused) {
    struct Case {
        const char* Key;
        Value Stored;
        const char* Message;
    };
    const Case cases[] = {
        {"flag", Value(true), "A level file cannot hold the key 'flag': a level file keeps flags as text."},
        {"two words", Value("x"), "A level file cannot hold the key 'two words': it makes no XML name."},
        {"p:q", Value("x"), "A level file cannot hold the key 'p:q': it makes no XML name."},
        {"bell", Value("\a"), "A level file cannot hold the key 'bell': its text holds a control character."},
        {"object", Value(std::make_shared<Pelmora2D::Object>()),
         "A level file cannot hold the key 'object': a Object has no form in a level file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Key);
        auto properties = std::make_shared<Hashtable>();
        properties->Set(c.Key, c.Stored);
        try {
            LevelXmlWriter::Write(*LevelWithProperties(properties));
            ADD_FAILURE() << "written";
        } catch (const Pelmora2D::InvalidOperationException& failure) {
            EXPECT_STREQ(failure.what(), c.Message);
        }
    }
}

}  // namespace
}  // namespace Velvane::SampleContent
