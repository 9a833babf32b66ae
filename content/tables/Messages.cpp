/*
 * Serves the game's localized texts from two bundles of Messages::BundleName: a main one built
 * with no culture argument and a fallback built with the empty culture. Both live in one
 * function-static Tables, read lazily from the running game's file loader or explicitly through
 * Load. Localize looks a key up in the main bundle, then the fallback, and trims white space from
 * the result. Six frequent texts are localized once and kept until Load or Reset replaces the
 * tables. The file also lists every key it uses for tools, each paired with a number from the key
 * table.
 */
#include "content/tables/Messages.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/content/ContentServices.h"
#include "engine/localization/LocalizationBundle.h"
#include "engine/util/CompositeFormat.h"

namespace Velvane::Content {

namespace {

using Pelmora2D::Localization::LocalizationBundle;

constexpr std::string_view LevelKey = "LEVEL";
constexpr std::string_view BestScoreKey = "BEST_SCORE";
constexpr std::string_view EnergyBonusKey = "ENERGY_BONUS";
constexpr std::string_view TimeBonusKey = "TIME_BONUS";
constexpr std::string_view TotalKey = "TOTAL";
constexpr std::string_view StarsAndScoreKey = "STARS_AND_SCORE";
constexpr std::string_view CompleteTextFormat = "COMPLETE_TEXT_{0}";

constexpr CreditLine IntroLines[] = {
    {"MUSIC_BY", "MUSIC_BY_NAME"},
    {"GRAPHICS_BY", "GRAPHICS_BY_NAME"},
    {"DIRECTED_BY", "DIRECTED_BY_NAME"},
};

// The empty role is skipped by Keys(), and Localize turns it into the empty text, so this credit
// line shows only a name.
constexpr CreditLine EndLines[] = {
    {"GRAPHIC_ARTISTS", "GRAPHIC_ARTIST_NAME"},
    {"", "SECOND_GRAPHIC_ARTIST_NAME"},
    {"COMPOSER", "COMPOSER_NAME"},
    {"SFX_BY", "SFX_BY_NAME"},
    {"PRODUCER", "PRODUCER_NAME"},
    {"IDEA", "IDEA_NAME"},
    {"EVERYTHING_ELSE", "EVERYTHING_ELSE_NAME"},
};

// CompleteText(2) fills CompleteTextFormat's {0} with 2 and so looks up "COMPLETE_TEXT_2", one of
// the last entries here.
constexpr std::array<MessageKey, 6 + Messages::CompleteTextCount> TableKeys{{
    {LevelKey, 2},
    {BestScoreKey, 1},
    {EnergyBonusKey, 1},
    {TimeBonusKey, 1},
    {TotalKey, 1},
    {StarsAndScoreKey, 3},
    {"COMPLETE_TEXT_0", 0},
    {"COMPLETE_TEXT_1", 0},
    {"COMPLETE_TEXT_2", 0},
    {"COMPLETE_TEXT_3", 0},
}};

// The texts the tutorial hints of the sample levels show.
constexpr std::string_view HintKeyList[] = {
    "HINT_WELCOME",       "HINT_AMIE",          "HINT_BRIDGE",
    "HINT_BRIDGE_HIDE",   "HINT_LIGHTS",        "HINT_MOVE_HERO",
    "HINT_MOVE_ROOT",     "HINT_MULTITOUCH",    "HINT_PORTAL",
    "HINT_PORTAL2",       "HINT_RELS",          "HINT_ROTATE_SPRING",
    "HINT_SLINGSHOT",     "HINT_LINK_TENTACLE", "HINT_RELEASE_TENTACLE",
    "HINT_SPRING_BRIDGE",
};

// The UTF-8 forms of the white-space characters besides the ASCII ones.
constexpr std::array<std::string_view, 19> WideWhiteSpace{
    "\u0085", "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005", "\u2006",
    "\u2007", "\u2008", "\u2009", "\u200A", "\u2028", "\u2029", "\u202F", "\u205F", "\u3000",
};

// The length in bytes of the white-space character at the start of text, 0 when it starts with
// anything else.
std::size_t WhiteSpaceLength(std::string_view text) noexcept {
    if (text.empty()) {
        return 0;
    }
    char first = text.front();
    // This covers the space and the control characters tab through carriage return: tab, line
    // feed, vertical tab, form feed and carriage return.
    if (first == ' ' || (first >= '\t' && first <= '\r')) {
        return 1;
    }
    for (std::string_view space : WideWhiteSpace) {
        if (text.starts_with(space)) {
            return space.size();
        }
    }
    return 0;
}

// A default-constructed Tables has a null Main, which Loaded takes to mean that nothing is read
// yet.
struct Tables {
    std::unique_ptr<LocalizationBundle> Main;
    std::unique_ptr<LocalizationBundle> Fallback;
    std::optional<std::string> Level;
    std::optional<std::string> BestScore;
    std::optional<std::string> EnergyBonus;
    std::optional<std::string> TimeBonus;
    std::optional<std::string> Total;
    std::optional<std::string> StarsAndScore;
};

Tables& State() {
    static Tables tables;
    return tables;
}

// Both bundles are built before the old tables are replaced, so a throwing constructor leaves the
// previous state in place. A successful read also drops every kept text.
void Read(Tables& tables, Pelmora2D::Content::IFileLoader& fileLoader) {
    auto main =
        std::make_unique<LocalizationBundle>(std::string(Messages::BundleName), std::nullopt, fileLoader);
    auto fallback = std::make_unique<LocalizationBundle>(std::string(Messages::BundleName), "", fileLoader);
    tables = Tables{};
    tables.Main = std::move(main);
    tables.Fallback = std::move(fallback);
}

Tables& Loaded() {
    Tables& tables = State();
    // Main is null on first use and after Reset, and only then is anything read.
    if (!tables.Main) {
        Read(tables, *Pelmora2D::Content::ContentServices::FromGame().FileLoader);
    }
    return tables;
}

// The member pointer chooses which kept text to fill. The returned reference stays valid until
// Load or Reset assigns a new Tables.
const std::string& Kept(std::optional<std::string> Tables::*text, std::string_view key) {
    Tables& tables = Loaded();
    if (!(tables.*text)) {
        tables.*text = Messages::Localize(key);
    }
    return *(tables.*text);
}

}  // namespace

const LocalizationBundle& Messages::MainBundle() {
    return *Loaded().Main;
}

const LocalizationBundle& Messages::FallbackBundle() {
    return *Loaded().Fallback;
}

std::string Messages::Localize(std::string_view key) {
    // An empty key returns at once, without loading the bundles.
    if (key.empty()) {
        return {};
    }
    const Tables& tables = Loaded();
    const std::string* text = tables.Main->Find(key);
    if (text == nullptr) {
        text = tables.Fallback->Find(key);
    }
    // A key found in neither bundle, or mapped to an empty text, shows as itself: a missing
    // "TOTAL" displays "TOTAL".
    if (text == nullptr || text->empty()) {
        return std::string(key);
    }
    return CleanText(*text);
}

std::string Messages::CompleteText(int n) {
    return Localize(Pelmora2D::CompositeFormat::Format(CompleteTextFormat, {n}));
}

const std::string& Messages::LevelText() {
    return Kept(&Tables::Level, LevelKey);
}

const std::string& Messages::BestScoreText() {
    return Kept(&Tables::BestScore, BestScoreKey);
}

const std::string& Messages::EnergyBonusText() {
    return Kept(&Tables::EnergyBonus, EnergyBonusKey);
}

const std::string& Messages::TimeBonusText() {
    return Kept(&Tables::TimeBonus, TimeBonusKey);
}

const std::string& Messages::TotalText() {
    return Kept(&Tables::Total, TotalKey);
}

const std::string& Messages::StarsAndScoreText() {
    return Kept(&Tables::StarsAndScore, StarsAndScoreKey);
}

// The format and the text are the same kept string.
const std::string& Messages::LevelFormat() {
    return LevelText();
}

const std::string& Messages::StarsAndScoreFormat() {
    return StarsAndScoreText();
}

std::span<const CreditLine> Messages::IntroCredits() {
    return IntroLines;
}

std::span<const CreditLine> Messages::EndCredits() {
    return EndLines;
}

std::span<const MessageKey> Messages::Keys() {
    // The table's formats, the plain texts of the views and the credits' roles and names.
    static const std::vector<MessageKey> keys = [] {
        std::vector<MessageKey> all(TableKeys.begin(), TableKeys.end());
        for (std::string_view key :
             {ImprovedResultKey, InspiredByKey, YouDidItKey, YouTriedHardKey, CreditsKey, StarsKey}) {
            all.push_back({key, 0});
        }
        for (std::span<const CreditLine> lines : {IntroCredits(), EndCredits()}) {
            for (const CreditLine& line : lines) {
                for (std::string_view key : {line.Role, line.Name}) {
                    if (!key.empty()) {
                        all.push_back({key, 0});
                    }
                }
            }
        }
        return all;
    }();
    return keys;
}

std::span<const std::string_view> Messages::HintKeys() {
    return HintKeyList;
}

std::string Messages::CleanText(std::string_view text) {
    // The first loop strips all leading white space, ASCII and wide alike.
    while (std::size_t length = WhiteSpaceLength(text)) {
        text.remove_prefix(length);
    }
    std::string result;
    result.reserve(text.size());
    // Bytes are copied up to the end of the last character that is not white space; white space
    // after a line break is dropped as it comes.
    std::size_t keptLength = 0;
    bool afterLineBreak = false;
    while (!text.empty()) {
        std::size_t length = WhiteSpaceLength(text);
        if (length == 0) {
            result.push_back(text.front());
            keptLength = result.size();
            afterLineBreak = false;
            text.remove_prefix(1);
            continue;
        }
        // After a line feed, all following white space, including further line feeds, is dropped
        // until the next other character. "a\n\n  b" therefore gives "a\nb", while a space before
        // the line feed is kept.
        if (!afterLineBreak) {
            if (text.front() == '\n') {
                afterLineBreak = true;
            }
            result.append(text.substr(0, length));
        }
        text.remove_prefix(length);
    }
    // This drops whatever white space was appended after the last kept character. Tracing "Hello
    // \n  world  " gives keptLength 12 and the result "Hello \nworld".
    result.resize(keptLength);
    return result;
}

void Messages::Load(Pelmora2D::Content::IFileLoader& fileLoader) {
    // The new bundles take effect at once, and texts kept from the old ones are discarded.
    Read(State(), fileLoader);
}

void Messages::Reset() {
    // After this, the next lookup reloads through the running game's file loader.
    State() = Tables{};
}

}  // namespace Velvane::Content
