/*
 * Tests the message tables: CleanText trimming, a key's lookup through the player's language
 * table, then the default table, then the key itself, and the cached screen texts. A fixture
 * writes a default table and a German one into a temporary resources folder, sets a German locale,
 * loads the tables and resets them after each test. Other tests check that the key list holds each
 * key once with the right placeholder count, and check the order of the credit roles.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "content/tables/Messages.h"
#include "engine/content/FileLoader.h"
#include "engine/localization/LocalizationBundle.h"
#include "tests/saving/Files.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Content {
namespace {

namespace fs = std::filesystem;

// Each line loses its leading and trailing white space, Unicode spaces included, and blank lines
// are dropped. Blanks just before a line break stay, but a no-break space that ends the text goes.
TEST(MessagesTest, CleanTextTrimsTheEndsAndTheIndentationOfEveryLine) {
    struct Case {
        const char* Name;
        const char* Text;
        const char* Expected;
    } cases[] = {
        {"indented lines with an empty one", "  First\n    Second\n\nThird  ", "First\nSecond\nThird"},
        {"a text that starts on its second line", "\n      Made by\n        the team\n    ",
         "Made by\nthe team"},
        {"blanks before a line break stay", "One  \n Two", "One  \nTwo"},
        {"blank lines of blanks and returns", "One\n  \r\n\t\n Two", "One\nTwo"},
        {"a return before the break stays", "\t\r\n x \r\n y", "x \r\ny"},
        {"Unicode spaces count", "\u00A0Niveau\u3000\n\u2003suivant\u202F", "Niveau\u3000\nsuivant"},
        {"other characters are kept", "\u00E9t\u00E9\n  \u2010\u00FC", "\u00E9t\u00E9\n\u2010\u00FC"},
        {"blanks inside a line stay", "only   spaces   ", "only   spaces"},
        {"nothing but white space", " \n\t\u3000 ", ""},
        {"nothing", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Messages::CleanText(c.Text), c.Expected);
    }
}

// The tables of one test: "values.xml" and the player's language, German, in a folder of their
// own. The kept texts are forgotten before and after.
class MessagesTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The locale is set before Load, because the German table must win for LEVEL in the lookup
        // cases.
        environment_.Set("LC_ALL", "de_DE.UTF-8");
        Write("values.xml", R"(<resources>
  <string name="LEVEL">Level {0}-{1}</string>
  <string name="ONLY_DEFAULT">From the default table</string>
  <string name="EMPTY_IN_GERMAN">Default text</string>
  <string name="BLANK">   </string>
  <string name="COMPLETE_TEXT_3">Perfect!</string>
  <string name="STARS_AND_SCORE">{0}/{1} stars, {2} points</string>
  <string name="CREDITS">
      Made by
        the team

      and friends
  </string>
</resources>)");
        Write("values.de.xml", R"(<resources>
  <string name="LEVEL">Level {0}-{1} (de)</string>
  <string name="EMPTY_IN_GERMAN"></string>
</resources>)");
        // Both tables must already be on disk when Load runs, since a later write has no effect
        // until the next Load.
        Messages::Load(files_);
    }
    // The reset drops the loaded tables and kept texts so that no test sees another test's tables.
    void TearDown() override { Messages::Reset(); }

    void Write(const std::string& name, const std::string& text) {
        Velvane::Testing::WriteAll(fs::path(temp_.Path()) / "Resources" / name, text);
    }

    Velvane::Testing::TempFolder temp_;
    Velvane::Testing::ScopedEnvironment environment_;
    // The loader is built from temp_'s path, so temp_ must stay declared before it.
    Pelmora2D::Content::FileLoader files_{temp_.Path()};
};

TEST_F(MessagesTablesTest, TextsComeFromThePlayersLanguageThenTheDefaultTableElseTheKey) {
    // The main bundle reports no fixed language, while the fallback bundle's language is the empty
    // string.
    EXPECT_EQ(Messages::MainBundle().Language(), std::nullopt) << "the current language";
    EXPECT_EQ(Messages::FallbackBundle().Language(), "");
    struct Case {
        const char* Key;
        const char* Expected;
    } cases[] = {
        {"", ""},
        {"LEVEL", "Level {0}-{1} (de)"},
        {"ONLY_DEFAULT", "From the default table"},
        {"MISSING", "MISSING"},
        {"EMPTY_IN_GERMAN", "EMPTY_IN_GERMAN"},  // an empty entry counts as none; no fallback then
        {"BLANK", ""},                           // not empty until it is trimmed
        {"CREDITS", "Made by\nthe team\nand friends"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Key);
        EXPECT_EQ(Messages::Localize(c.Key), c.Expected);
    }
}

TEST_F(MessagesTablesTest, CompleteTextLooksUpTheTextOfTheStarCount) {
    EXPECT_EQ(Messages::CompleteText(3), "Perfect!");
    // The key is "COMPLETE_TEXT_" followed by the count, so a count with no entry, even -1,
    // returns that key.
    EXPECT_EQ(Messages::CompleteText(1), "COMPLETE_TEXT_1");
    EXPECT_EQ(Messages::CompleteText(-1), "COMPLETE_TEXT_-1");
}

TEST_F(MessagesTablesTest, ScreenTextsAreLookedUpOnceAndKeptUntilTheTablesAreReadAgain) {
    const std::string& level = Messages::LevelText();
    EXPECT_EQ(level, "Level {0}-{1} (de)");
    // LevelFormat returns the very string that LevelText returned, not an equal copy.
    EXPECT_EQ(&Messages::LevelFormat(), &level);
    EXPECT_EQ(Messages::StarsAndScoreFormat(), "{0}/{1} stars, {2} points");
    // Texts that no table holds are kept as their keys.
    EXPECT_EQ(Messages::TotalText(), "TOTAL");
    EXPECT_EQ(Messages::BestScoreText(), "BEST_SCORE");
    EXPECT_EQ(Messages::EnergyBonusText(), "ENERGY_BONUS");
    EXPECT_EQ(Messages::TimeBonusText(), "TIME_BONUS");

    Write("values.de.xml", R"(<resources><string name="TOTAL">Summe: {0}</string></resources>)");
    EXPECT_EQ(Messages::LevelText(), "Level {0}-{1} (de)") << "the tables were read once";
    Messages::Load(files_);
    // After the reload, the new German table no longer has LEVEL, so the default table's text
    // shows, while TOTAL now comes from German.
    EXPECT_EQ(Messages::LevelText(), "Level {0}-{1}");
    EXPECT_EQ(Messages::TotalText(), "Summe: {0}");
}

TEST(MessagesKeysTest, EveryKeyOfTheTablesIsListedOnceWithItsPlaceholders) {
    std::set<std::string_view> keys;
    for (const MessageKey& key : Messages::Keys()) {
        // The insert fails for a repeated key, which names that key in the failure.
        EXPECT_TRUE(keys.insert(key.Key).second) << key.Key;
    }
    std::set<std::string_view> expected{"LEVEL", "BEST_SCORE", "ENERGY_BONUS", "TIME_BONUS", "TOTAL",
                                        "STARS_AND_SCORE", "COMPLETE_TEXT_0", "COMPLETE_TEXT_1",
                                        "COMPLETE_TEXT_2", "COMPLETE_TEXT_3", "IMPROVED_RESULT", "INSPIRED_BY",
                                        "YOU_DID_IT", "YOU_TRIED_HARD", "CREDITS", "STARS"};
    for (auto credits : {Messages::IntroCredits(), Messages::EndCredits()}) {
        for (const CreditLine& line : credits) {
            // A credit line with an empty role adds only its name to the expected keys.
            if (!line.Role.empty()) {
                expected.insert(line.Role);
            }
            expected.insert(line.Name);
        }
    }
    EXPECT_EQ(keys, expected);
    for (const MessageKey& key : Messages::Keys()) {
        // LEVEL takes two placeholders and STARS_AND_SCORE three; the four score texts take one,
        // and every other key, credits included, takes none.
        const int count = key.Key == "LEVEL"             ? 2
                          : key.Key == "STARS_AND_SCORE" ? 3
                          : key.Key == "BEST_SCORE" || key.Key == "ENERGY_BONUS" || key.Key == "TIME_BONUS" ||
                                  key.Key == "TOTAL"
                              ? 1
                              : 0;
        EXPECT_EQ(key.ArgumentCount, count) << key.Key;
    }
}

TEST(MessagesKeysTest, TheCreditsNameEveryoneOnceAPlaceAndLeaveOnlyTheSecondArtistWithoutARole) {
    const std::vector<std::string_view> introRoles{"MUSIC_BY", "GRAPHICS_BY", "DIRECTED_BY"};
    std::vector<std::string_view> roles;
    for (const CreditLine& line : Messages::IntroCredits()) {
        roles.push_back(line.Role);
    }
    EXPECT_EQ(roles, introRoles);
    roles.clear();
    for (const CreditLine& line : Messages::EndCredits()) {
        // Every end-credit line must name someone, even the one that has no role.
        EXPECT_FALSE(line.Name.empty());
        roles.push_back(line.Role);
    }
    EXPECT_EQ(roles, (std::vector<std::string_view>{"GRAPHIC_ARTISTS", "", "COMPOSER", "SFX_BY", "PRODUCER", "IDEA",
                                                    "EVERYTHING_ELSE"}));
}

}  // namespace
}  // namespace Velvane::Content
