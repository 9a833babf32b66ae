#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Pelmora2D::Visual::Text {
class Label;
}

namespace Velvane::Controls {

class VelvaneLabel;

// What the game needs to know of a language to size its texts: the fonts of some scripts fill the
// same space at other sizes.
struct LanguageClass {
    // Japanese and Korean: the compact scripts.
    bool Compact = false;
    // Compact, or Chinese (the end credits scroll faster for these).
    bool EastAsian = false;
    // Compact, or one of the languages whose texts take the middle scale.
    bool Listed = false;
    // Not listed (English, for example): the intro credits and the menu's chapter titles show
    // drawn text art instead of labels.
    bool Other = true;

    friend bool operator==(const LanguageClass&, const LanguageClass&) = default;
};

// The one factory of the game's labels: the text of a message key in the player's language, in a
// label scaled for that language and centred on its position.
//
// The language is decided once, at first use, from the process's locale (two letters, "en" when
// the locale names none) and kept for the run. Main thread only.
class VelvaneLabelUtil {
public:
    VelvaneLabelUtil() = delete;

    // The factor of every label made without the language scale, and of the listed, compact and
    // other languages with it.
    static constexpr float PlainScale = 1.4f;
    static constexpr float ListedScale = 1.19f;
    static constexpr float CompactScale = 0.98f;
    // The line spacing of multi-line labels, design units.
    static constexpr float MultilineSpacing = -6.0f;

    static const std::string& Language();
    static const LanguageClass& CurrentClass();
    static bool IsCompact() { return CurrentClass().Compact; }
    static bool IsEastAsian() { return CurrentClass().EastAsian; }
    static bool IsListed() { return CurrentClass().Listed; }
    static bool IsOther() { return CurrentClass().Other; }

    // The class of a two-letter language code.
    static LanguageClass ClassOf(std::string_view language);
    // The factor ProcessLabel applies to a label of a language of that class.
    static float ScaleFactor(const LanguageClass& language, bool languageScale);

    // A label of the font size with the localized text of key, its box following its text,
    // processed by ProcessLabel.
    static std::shared_ptr<VelvaneLabel> CreateLabel(float fontSize, std::string_view key, bool languageScale);
    // The same, always with the language scale, its lines 6 units closer.
    static std::shared_ptr<VelvaneLabel> CreateMultilineLabel(float fontSize, std::string_view key);
    // Multiplies the label's uniform scale by the factor of the current language, centres its text
    // on its position, and asks for a vertical anchor of a half divided by its number of lines
    // once its text is laid out. Returns the label.
    static Pelmora2D::Visual::Text::Label& ProcessLabel(Pelmora2D::Visual::Text::Label& label, bool languageScale);

    // The language is decided again at the next use (tests that change the locale).
    static void ResetLanguage();
};

}  // namespace Velvane::Controls
