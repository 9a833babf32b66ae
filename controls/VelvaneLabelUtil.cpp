/*
 * Sizes and centres the game's labels by the player's language. The locale is read once, on first
 * use, and its class is cached in a function-local optional. ClassOf sorts a language code into
 * flags, ScaleFactor turns the flags into a scale, and ProcessLabel applies that scale with
 * centred alignment and anchors. CreateLabel and CreateMultilineLabel build localized labels
 * through that path, and ResetLanguage drops the cache so the next query rereads the locale.
 */
#include "controls/VelvaneLabelUtil.h"

#include <algorithm>
#include <array>
#include <optional>

#include "content/tables/Messages.h"
#include "controls/VelvaneLabel.h"
#include "engine/localization/LocalizationBundle.h"
#include "engine/visual/Node.h"

namespace Velvane::Controls {

namespace {

using Pelmora2D::Visual::Text::Label;

constexpr std::array<std::string_view, 2> kCompactLanguages{"ja", "ko"};
constexpr std::array<std::string_view, 8> kMidScaleLanguages{"de", "es", "fr", "it", "nl", "ru", "uk", "zh"};
// The vertical anchor asked of every processed label, before it is divided by its line count.
constexpr float kLineAnchor = 0.5f;

struct LanguageState {
    std::string Language;
    LanguageClass Class;
};

std::optional<LanguageState>& State() {
    static std::optional<LanguageState> state;
    return state;
}

// The returned reference, and those from Language and CurrentClass, stay valid only until
// ResetLanguage empties the optional.
const LanguageState& Current() {
    std::optional<LanguageState>& state = State();
    if (!state) {
        std::string language = Pelmora2D::Localization::LocalizationBundle::CurrentLocale();
        LanguageClass languageClass = VelvaneLabelUtil::ClassOf(language);
        state = LanguageState{std::move(language), languageClass};
    }
    return *state;
}

template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& list, std::string_view language) {
    return std::find(list.begin(), list.end(), language) != list.end();
}

}  // namespace

const std::string& VelvaneLabelUtil::Language() {
    return Current().Language;
}

const LanguageClass& VelvaneLabelUtil::CurrentClass() {
    return Current().Class;
}

// Codes match only whole: "ja" is compact, East Asian and listed; "zh" is East Asian and listed
// but not compact; "en" is only Other; a longer tag such as "zh-Hans" matches no list.
LanguageClass VelvaneLabelUtil::ClassOf(std::string_view language) {
    LanguageClass result;
    result.Compact = Contains(kCompactLanguages, language);
    result.EastAsian = result.Compact || language == "zh";
    result.Listed = result.Compact || Contains(kMidScaleLanguages, language);
    result.Other = !result.Listed;
    return result;
}

float VelvaneLabelUtil::ScaleFactor(const LanguageClass& language, bool languageScale) {
    if (!languageScale) {
        return PlainScale;
    }
    // Compact is checked before listed, since every compact language is also listed.
    if (language.Compact) {
        return CompactScale;
    }
    return language.Listed ? ListedScale : PlainScale;
}

std::shared_ptr<VelvaneLabel> VelvaneLabelUtil::CreateLabel(float fontSize, std::string_view key, bool languageScale) {
    auto label = Pelmora2D::Visual::Node::Create<VelvaneLabel>(fontSize, Pelmora2D::Vector2{0, 0});
    label->SetAutoSize(true);
    label->SetTextString(Content::Messages::Localize(key));
    ProcessLabel(*label, languageScale);
    return label;
}

std::shared_ptr<VelvaneLabel> VelvaneLabelUtil::CreateMultilineLabel(float fontSize, std::string_view key) {
    std::shared_ptr<VelvaneLabel> label = CreateLabel(fontSize, key, true);
    label->SetLineSpacing(MultilineSpacing);
    label->SetLineAnchor(kLineAnchor);
    return label;
}

Label& VelvaneLabelUtil::ProcessLabel(Label& label, bool languageScale) {
    const float factor = ScaleFactor(CurrentClass(), languageScale);
    // The factor multiplies the current scale, so processing a label twice compounds it; a scale
    // of 2 with factor f becomes 2f on both axes.
    const float scale = label.Scale();
    label.SetScaleVec({scale * factor, scale * factor});
    label.SetAlign(Pelmora2D::Visual::Text::TextAlign::Center);
    // Setting the anchor drops a pending line anchor, so the request comes after it.
    label.SetAnchor({0.5f, 0.5f});
    label.SetLineAnchor(kLineAnchor);
    return label;
}

void VelvaneLabelUtil::ResetLanguage() {
    State().reset();
}

}  // namespace Velvane::Controls
