#include "tools/content/text/StringTables.h"

#include <algorithm>
#include <span>
#include <string>

namespace Velvane::Tools::SampleContent {

namespace {

constexpr LocalizedText kTexts[] = {
    {"values", "LEVEL", "Level {0}", "Уровень {0}"},
    {"values", "BEST_SCORE", "Best score", "Лучший счёт"},
    {"values", "ENERGY_BONUS", "Energy bonus", "Бонус энергии"},
    {"values", "TIME_BONUS", "Time bonus", "Бонус времени"},
    {"values", "TOTAL", "Total", "Итого"},
    // Left untranslated on purpose: the Russian table falls back to the default one here.
    {"values", "STARS_AND_SCORE", "{0} stars, {1} points", ""},
};

std::string Escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

GeneratedFile Table(std::string_view bundle, std::string_view language,
                    std::span<const LocalizedText> texts) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<resources>\n";
    for (const LocalizedText& text : texts) {
        std::string_view value = language.empty() ? text.Default : text.Second;
        if (text.Bundle != bundle || value.empty()) {
            continue;
        }
        xml += "  <string name=\"" + Escaped(text.Key) + "\">" + Escaped(value) + "</string>\n";
    }
    xml += "</resources>\n";
    std::string path = "Resources/";
    path.append(bundle);
    if (!language.empty()) {
        path.append(".").append(language);
    }
    path.append(".xml");
    return GeneratedFile::Text(path, xml);
}

}  // namespace

std::span<const LocalizedText> LocalizedTexts() noexcept {
    return kTexts;
}

std::vector<GeneratedFile> MakeStringTables(std::span<const LocalizedText> texts) {
    std::vector<std::string_view> bundles;
    for (const LocalizedText& text : texts) {
        if (std::find(bundles.begin(), bundles.end(), text.Bundle) == bundles.end()) {
            bundles.push_back(text.Bundle);
        }
    }
    std::vector<GeneratedFile> files;
    for (std::string_view bundle : bundles) {
        files.push_back(Table(bundle, "", texts));
        files.push_back(Table(bundle, kSecondLanguage, texts));
    }
    return files;
}

}  // namespace Velvane::Tools::SampleContent
