#pragma once

#include <span>
#include <string>
#include <string_view>

namespace Pelmora2D::Content {
class IFileLoader;
}

namespace Pelmora2D::Localization {
class LocalizationBundle;
}

namespace Velvane::Content {

// One message key the game tables look up, with the number of placeholders ({0}, {1}, ...) its
// text takes when it is used as a format (0 for plain texts).
struct MessageKey {
    std::string_view Key;
    int ArgumentCount = 0;
};

// One line of the credits: the message key of a role and of the name credited for it. A line
// without a role continues the role of the line above.
struct CreditLine {
    std::string_view Role;
    std::string_view Name;
};

// Localized strings: the "values" table for the player's language, falling back to the
// language-neutral table for missing keys. Both load lazily through the game's file loader (or the
// loader passed to Load) and stay cached for the process lifetime; strings used by the completion
// screen, pause overlay and main menu are resolved once and cached as well. Main thread only.
class Messages {
public:
    Messages() = delete;

    static constexpr std::string_view BundleName = "values";
    // The level-complete view shows one text for each star count, 0 to 3.
    static constexpr int CompleteTextCount = 4;

    // The player's language ("values.<language>.xml", else "values.xml").
    static const Pelmora2D::Localization::LocalizationBundle& MainBundle();
    // The table without a language ("values.xml").
    static const Pelmora2D::Localization::LocalizationBundle& FallbackBundle();

    // The text of key, cleaned by CleanText. An empty key gives the empty text; a key that neither
    // table holds, or whose entry is empty, gives the key itself.
    static std::string Localize(std::string_view key);
    // The text of "COMPLETE_TEXT_" followed by n in decimal.
    static std::string CompleteText(int n);

    // Texts looked up at their first use and kept.
    static const std::string& LevelText();
    static const std::string& BestScoreText();
    static const std::string& EnergyBonusText();
    static const std::string& TimeBonusText();
    static const std::string& TotalText();
    static const std::string& StarsAndScoreText();
    // The formats of the level label ({0} chapter number, {1} level number, both from 1) and of
    // the menu's score line ({0} stars, {1} most stars, {2} score), for CompositeFormat.
    static const std::string& LevelFormat();
    static const std::string& StarsAndScoreFormat();

    // The opening credits' titles and names, in the order the intro takes them from the end
    // ("DIRECTED_BY" shows first).
    static std::span<const CreditLine> IntroCredits();
    // The end credits' lines, top to bottom.
    static std::span<const CreditLine> EndCredits();
    // The other texts of the intro and the end credits: the line before the logo, the titles of
    // a saved and a lost rose, the heading and the closing line.
    static constexpr std::string_view InspiredByKey = "INSPIRED_BY";
    static constexpr std::string_view YouDidItKey = "YOU_DID_IT";
    static constexpr std::string_view YouTriedHardKey = "YOU_TRIED_HARD";
    static constexpr std::string_view CreditsKey = "CREDITS";
    static constexpr std::string_view StarsKey = "STARS";
    // The badge of a result that beat the stored one.
    static constexpr std::string_view ImprovedResultKey = "IMPROVED_RESULT";

    // Every key the game tables look up, the completion texts included, so that sample string
    // tables can hold them all.
    static std::span<const MessageKey> Keys();
    // The message keys of the tutorial hints in the sample levels (a level names them in its
    // hint items).
    static std::span<const std::string_view> HintKeys();

    // String table entries are written indented over several lines: white space is cut from both
    // ends, and every line break with the white space after it (further blank lines included)
    // becomes one line break. White space is that of Unicode (no-break and wide spaces too).
    static std::string CleanText(std::string_view text);

    // Reads both tables through fileLoader now, for the current language, and forgets the kept
    // texts (tools and tests).
    static void Load(Pelmora2D::Content::IFileLoader& fileLoader);
    // Forgets the tables and the kept texts; the next use reads through the running game again.
    static void Reset();
};

}  // namespace Velvane::Content
