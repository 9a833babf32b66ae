/*
 * Checks the generated localisation tables and fonts through the engine's bundle reader, with a
 * ContentGame fixture for each test. The "values" bundle is loaded for the default and the second
 * language and compared with LocalizedTexts, and every game message key must have text with
 * exactly its numbered placeholders. Hint texts must differ between the two languages, and each
 * language must load its own font. The last test calls MakeStringTables directly to see which
 * files it writes and how it escapes text.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Pelmora2DGame.h"
#include "engine/localization/LocalizationBundle.h"
#include "engine/visual/text/FontRegistry.h"
#include "content/tables/Messages.h"
#include "tests/content/GameContentFixture.h"
#include "tools/content/text/StringTables.h"

namespace Velvane::Tools::SampleContent {
namespace {

using Pelmora2D::Localization::LocalizationBundle;

class TextContentTest : public ::testing::Test {
protected:
    Testing::ContentGame content;
};

TEST_F(TextContentTest, TheSecondLanguageHasItsOwnTableAndFallsBackPerKey) {
    LocalizationBundle russian("values", std::string(kSecondLanguage));
    // An empty language selects the default table.
    LocalizationBundle fallback("values", std::string());
    for (const LocalizedText& text : LocalizedTexts()) {
        SCOPED_TRACE(text.Key);
        EXPECT_EQ(fallback.Entries().at(std::string(text.Key)), text.Default);
        // A text with no second-language version must be absent from that table, so the reader
        // falls back key by key instead of the table holding a copy.
        if (text.Second.empty()) {
            EXPECT_FALSE(russian.Entries().contains(std::string(text.Key)));
        } else {
            EXPECT_EQ(russian.Entries().at(std::string(text.Key)), text.Second);
        }
    }
    EXPECT_EQ(russian.Entries().at("LEVEL"), "Уровень {0}-{1}");
}

TEST_F(TextContentTest, ALanguageWithoutATableReadsTheDefaultOne) {
    // "de" has no table of its own, so its bundle gives the default entries.
    LocalizationBundle german("values", std::string("de"));
    EXPECT_EQ(german.Entries().at("LEVEL"), "Level {0}-{1}");
}

// Every key of the game's message table has a default text with exactly its placeholders.
TEST_F(TextContentTest, EveryMessageKeyOfTheGameHasItsText) {
    LocalizationBundle fallback(std::string(Content::Messages::BundleName), std::string());
    for (const Content::MessageKey& key : Content::Messages::Keys()) {
        SCOPED_TRACE(key.Key);
        auto entry = fallback.Entries().find(std::string(key.Key));
        ASSERT_NE(entry, fallback.Entries().end());
        // Runs one index past the argument count: {0} to {n-1} must appear and {n} must not; e.g.
        // two arguments need {0} and {1} and forbid {2}.
        for (int i = 0; i < key.ArgumentCount + 1; ++i) {
            const bool expected = i < key.ArgumentCount;
            EXPECT_EQ(entry->second.find("{" + std::to_string(i) + "}") != std::string::npos, expected) << i;
        }
    }
}

// The hints' texts are in both languages.
TEST_F(TextContentTest, EveryHintTextIsInBothLanguages) {
    LocalizationBundle russian("values", std::string(kSecondLanguage));
    LocalizationBundle fallback("values", std::string());
    ASSERT_FALSE(Content::Messages::HintKeys().empty());
    for (std::string_view key : Content::Messages::HintKeys()) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(fallback.Entries().contains(std::string(key)));
        ASSERT_TRUE(russian.Entries().contains(std::string(key)));
        // A hint whose second-language text equals the default counts as untranslated.
        EXPECT_NE(russian.Entries().at(std::string(key)), fallback.Entries().at(std::string(key)));
    }
}

TEST_F(TextContentTest, EveryLanguageHasAFontTheSecondOneItsOwn) {
    // Loading fonts in turn shows each language's file, and the second language's 1.05 scale.
    Pelmora2D::Pelmora2DGame::LoadFonts("en");
    EXPECT_EQ(Pelmora2D::Pelmora2DGame::Fonts().FontFileName(), "DejaVuSans.ttf");
    Pelmora2D::Pelmora2DGame::LoadFonts(kSecondLanguage);
    EXPECT_EQ(Pelmora2D::Pelmora2DGame::Fonts().FontFileName(), "DejaVuSansCondensed.ttf");
    EXPECT_FLOAT_EQ(Pelmora2D::Pelmora2DGame::Fonts().Scale(), 1.05f);
}

TEST(StringTablesTest, TextsAreEscapedAndBundlesKeptApart) {
    // The first text has no second-language version and the second lives in another bundle, so
    // each bundle gets a default file and a second-language file.
    const LocalizedText texts[] = {
        {"values", "A", "Tom & <Jerry>", ""},
        {"credits", "B", "b", "б"},
    };
    std::vector<GeneratedFile> files = MakeStringTables(texts);
    ASSERT_EQ(files.size(), 4u);
    EXPECT_EQ(files[0].Path, "Resources/values.xml");
    EXPECT_EQ(files[1].Path, "Resources/values.ru.xml");
    EXPECT_EQ(files[2].Path, "Resources/credits.xml");
    EXPECT_EQ(files[3].Path, "Resources/credits.ru.xml");
    std::string values(files[0].Bytes.begin(), files[0].Bytes.end());
    // &, < and > are written as entities.
    EXPECT_NE(values.find("<string name=\"A\">Tom &amp; &lt;Jerry&gt;</string>"), std::string::npos);
    std::string russianValues(files[1].Bytes.begin(), files[1].Bytes.end());
    // The empty second text leaves key A out of values.ru.xml entirely.
    EXPECT_EQ(russianValues.find("name=\"A\""), std::string::npos);
    std::string credits(files[3].Bytes.begin(), files[3].Bytes.end());
    EXPECT_NE(credits.find("<string name=\"B\">б</string>"), std::string::npos);
}

}  // namespace
}  // namespace Velvane::Tools::SampleContent
