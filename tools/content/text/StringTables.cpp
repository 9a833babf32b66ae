#include "tools/content/text/StringTables.h"

#include <algorithm>
#include <span>
#include <string>

namespace Velvane::Tools::SampleContent {

namespace {

constexpr LocalizedText kTexts[] = {
    {"values", "LEVEL", "Level {0}-{1}", "Уровень {0}-{1}"},
    {"values", "BEST_SCORE", "Best score: {0}", "Лучший счёт: {0}"},
    {"values", "ENERGY_BONUS", "Energy bonus: {0}", "Бонус энергии: {0}"},
    {"values", "TIME_BONUS", "Time bonus: {0}", "Бонус времени: {0}"},
    {"values", "TOTAL", "Total: {0}", "Итого: {0}"},
    // Left untranslated on purpose: the Russian table falls back to the default one here.
    {"values", "STARS_AND_SCORE", "{0} of {1} stars, {2} points", ""},
    // Two lines, for the multi-line label of an improved result.
    {"values", "IMPROVED_RESULT", "New\nrecord!", "Новый\nрекорд!"},
    {"values", "COMPLETE_TEXT_0", "Well done!", "Молодец!"},
    {"values", "COMPLETE_TEXT_1", "Great!", "Отлично!"},
    {"values", "COMPLETE_TEXT_2", "Splendid!", "Великолепно!"},
    // A long line, so labels that wrap are seen to wrap.
    {"values", "COMPLETE_TEXT_3", "Perfect! Every light of the level gathered on the way to the exit",
     "Превосходно! Все огоньки уровня собраны по дороге к выходу"},
    // The splash's closing notice, on two lines.
    {"values", "USE_HEADPHONES", "For the best experience\nuse headphones", "Для лучшего звучания\nнаденьте наушники"},
    // The chapter titles of the main menu.
    {"values", "CHAPTER1", "Chapter 1\nThe awakening", "Глава 1\nПробуждение"},
    {"values", "CHAPTER2", "Chapter 2\nThe dark woods", "Глава 2\nТёмный лес"},
    {"values", "CHAPTER3", "Chapter 3\nThe caves", "Глава 3\nПещеры"},
    {"values", "CHAPTER4", "Chapter 4\nThe snow", "Глава 4\nСнега"},
    {"values", "CHAPTER5", "Chapter 5\nThe garden", "Глава 5\nСад"},
    {"values", "CHAPTER6", "Chapter 6\nA new friend", "Глава 6\nНовый друг"},
    {"values", "CHAPTER7", "Bonus\nThe green hills", "Бонус\nЗелёные холмы"},
    // The bonus chapter's notice over the levels not yet available.
    {"values", "COMPLETE_MORE_CHAPTERS", "Complete more chapters", "Пройдите больше глав"},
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
