/*
 * Tests the reader that builds view settings from an XML document. Each element with a config
 * child maps its local name to that config's attributes, and a null document gives no settings.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "engine/content/ViewConfigReader.h"
#include "tests/engine/content/ContentTestSupport.h"

namespace Pelmora2D::Content {
namespace {

using Velvane::Testing::ContentTests::ReadFixture;

// A parse failure is only flagged, and Read still runs on whatever document loaded.
ViewSettings ReadViews(const std::string& text) {
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(text.c_str()));
    return ViewConfigReader::Read(&document);
}

TEST(ViewConfigReaderTest, ItemsWithConfigGetTheirAttributesAsWritten) {
    ViewSettings views = ReadViews(ReadFixture("Graphics/menu/views.xml"));
    ASSERT_EQ(views.size(), 2u) << "Play has no config";
    EXPECT_EQ(*views.at("Badge"),
              (Collections::StringDictionary{{"clickable", "true"}, {"sound", "click & pop"}}));
    EXPECT_EQ(*views.at("Blink"), (Collections::StringDictionary{{"loop", "false"}}));
}

// x:A counts as A and replaces the earlier A's attributes. B uses only its first config. The final
// <A/> and <C/> have no config, so they neither add nor erase anything.
TEST(ViewConfigReaderTest, TheLaterItemOfANameWinsAndNamesAreLocal) {
    ViewSettings views = ReadViews(R"(<anything xmlns:x="urn:x">
        <A><config v="1"/></A>
        <x:A><config v="2" w="3"/></x:A>
        <B><config/><config v="ignored"/></B>
        <C/>
        <A/>
    </anything>)");
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(*views.at("A"), (Collections::StringDictionary{{"v", "2"}, {"w", "3"}}));
    EXPECT_TRUE(views.at("B")->empty());
}

TEST(ViewConfigReaderTest, NoDocumentGivesNoSettings) {
    EXPECT_TRUE(ViewConfigReader::Read(nullptr).empty());
}

}  // namespace
}  // namespace Pelmora2D::Content
