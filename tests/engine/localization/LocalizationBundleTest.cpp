/*
 * Tests how a bundle picks its table: Resources/<name>.<language>.xml when present, and
 * Resources/<name>.xml otherwise, through a loader that records each path it opens. Entries map a
 * name attribute to the element's whole text. Without a given language, one comes from the LC_ALL,
 * LC_MESSAGES and LANG variables. A missing or malformed table throws an exception whose message
 * starts with the file's path.
 */
#include <gtest/gtest.h>

#include "engine/localization/LocalizationBundle.h"
#include "engine/util/Exceptions.h"
#include "tests/engine/content/ContentTestSupport.h"
#include "tests/support/TestSupport.h"

namespace Pelmora2D::Localization {
namespace {

using Velvane::Testing::ScopedEnvironment;
using Velvane::Testing::TempFolder;
using Velvane::Testing::ThrowsWithMessage;
using Velvane::Testing::ContentTests::CountingFileLoader;
using Velvane::Testing::ContentTests::FixturesFolder;
using Velvane::Testing::ContentTests::WriteFile;

TEST(LocalizationBundleTest, ALanguageFileIsReadWhenItExistsElseTheFileWithoutLanguage) {
    CountingFileLoader files(FixturesFolder());
    LocalizationBundle german("values", "de", files);
    EXPECT_EQ(german.Get("PLAY"), "Spielen");
    EXPECT_EQ(german.Get("OPTIONS"), "Einstellungen für Größe & Ton");
    EXPECT_EQ(german.Find("QUIT"), nullptr) << "missing keys are the caller's fallback, not this table's";

    LocalizationBundle french("values", "fr", files);
    EXPECT_EQ(french.Get("PLAY"), "Play");
    LocalizationBundle plain("values", "", files);
    EXPECT_EQ(plain.Get("PLAY"), "Play");
    // Opened lists each path tried: the German file exists, so only it is read; the French one
    // does not, so its attempt is followed by values.xml, which the plain bundle then reads again.
    EXPECT_EQ(files.Opened, (std::vector<std::string>{"Resources/values.de.xml", "Resources/values.fr.xml",
                                                      "Resources/values.xml", "Resources/values.xml"}));
}

TEST(LocalizationBundleTest, EntryTextIsKeptWholeAndTheLaterEntryWins) {
    CountingFileLoader files(FixturesFolder());
    LocalizationBundle bundle("values", "", files);
    // Duplicate names count once, keeping the later text.
    EXPECT_EQ(bundle.Entries().size(), 4u);
    EXPECT_EQ(bundle.Get("QUIT"), "Leave");
    // Line breaks and leading spaces inside an entry are kept as written.
    EXPECT_EQ(bundle.Get("CREDITS"), "Made by\n    the Velvane team\n      and friends");
    EXPECT_EQ(bundle.Get("HINT"), "Tap twice to jump");
    EXPECT_THROW(bundle.Get("MISSING"), KeyNotFoundException);
}

TEST(LocalizationBundleTest, NoLanguageMeansTheCurrentOne) {
    ScopedEnvironment environment;
    // nullptr unsets the variable, so LC_MESSAGES decides here ahead of LANG, and only the
    // language before the underscore is kept.
    environment.Set("LC_ALL", nullptr);
    environment.Set("LC_MESSAGES", "de_AT.UTF-8");
    environment.Set("LANG", "fr_FR.UTF-8");
    EXPECT_EQ(LocalizationBundle::CurrentLocale(), "de");
    CountingFileLoader files(FixturesFolder());
    LocalizationBundle bundle("values", std::nullopt, files);
    EXPECT_EQ(bundle.Get("PLAY"), "Spielen");

    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        const char* locale;
    } cases[] = {
        {"EN_us", "de", "de", "en"}, {nullptr, nullptr, "pt_BR", "pt"}, {"", "", "sv@euro", "sv"},
        {"C", "de", "de", "en"},     {nullptr, nullptr, nullptr, "en"}, {nullptr, nullptr, "POSIX", "en"},
    };
    // Each case shows a rule: LC_ALL outranks the others, letters are lowercased, empty values are
    // skipped, text after @ is dropped, and C, POSIX or no value at all yields en.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        environment.Set("LC_ALL", c.all);
        environment.Set("LC_MESSAGES", c.messages);
        environment.Set("LANG", c.lang);
        EXPECT_EQ(LocalizationBundle::CurrentLocale(), c.locale);
    }
}

TEST(LocalizationBundleTest, MissingAndMalformedTablesFailNamingTheFile) {
    TempFolder folder;
    CountingFileLoader files(folder.Path());
    // With no files at all, the message names the file without language, the last one tried.
    EXPECT_TRUE(ThrowsWithMessage<FileNotFoundException>([&] { LocalizationBundle("values", "de", files); },
                                                         "Resources/values.xml"));

    struct Case {
        const char* text;
        const char* kind;
        const char* messageStart;
    } cases[] = {
        {"<strings><string name='A'>a</string>", "XmlException", "Resources/broken.xml: "},
        {"<strings><string>a</string></strings>", "InvalidDataException",
         "Resources/broken.xml: the entry <string> has no name."},
        {"", "XmlException", "Resources/broken.xml: "},
        {"<a/><b/>", "XmlException", "Resources/broken.xml: the document has more than one root element."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        WriteFile(folder.Path(), "Resources/broken.xml", c.text);
        try {
            LocalizationBundle("broken", "", files);
            ADD_FAILURE() << "nothing was thrown";
        } catch (const Exception& failure) {
            EXPECT_EQ(failure.TypeName(), c.kind);
            // rfind from position zero returns zero only when the message starts with the expected
            // text.
            EXPECT_EQ(std::string(failure.what()).rfind(c.messageStart, 0), 0u) << failure.what();
        }
    }
}

TEST(LocalizationBundleTest, DeeplyNestedTextIsReadWithoutRecursion) {
    TempFolder folder;
    std::string deep;
    // Nesting this deep checks that reading does not recurse per element; the text inside every
    // level is joined into xy.
    for (int i = 0; i < 100000; ++i) {
        deep += "<i>";
    }
    deep += "x";
    for (int i = 0; i < 100000; ++i) {
        deep += "</i>";
    }
    WriteFile(folder.Path(), "Resources/deep.xml", "<s><e name='A'>" + deep + "y</e></s>");
    CountingFileLoader files(folder.Path());
    LocalizationBundle bundle("deep", "", files);
    EXPECT_EQ(bundle.Get("A"), "xy");
}

}  // namespace
}  // namespace Pelmora2D::Localization
