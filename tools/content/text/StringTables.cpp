/*
 * Holds the sample string rows and writes them out as XML string resources, one default file and
 * one second-language file for each bundle. MakeStringTables collects the distinct bundles in
 * order of first appearance and calls Table twice for each. Table keeps the rows of that bundle
 * and picks the default or second text depending on whether a language is given. It skips empty
 * values and escapes keys and texts before writing them. An empty second text therefore leaves its
 * key out of the translated file.
 */
#include "tools/content/text/StringTables.h"

#include <algorithm>
#include <span>
#include <string>

namespace Velvane::Tools::SampleContent {

namespace {

// Every row here is in the "values" bundle, so MakeStringTables currently writes exactly two
// files. Line breaks in the texts are written as raw line breaks inside the elements, and
// placeholders such as {0} are written unchanged.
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
    // The opening credits: three titles with their names, shown in pairs, and the line before
    // the logo; the titles and the last line run over two lines.
    {"values", "MUSIC_BY", "Music\nand sound", "Музыка\nи звуки"},
    {"values", "MUSIC_BY_NAME", "Oskar Fenwright", "Оскар Фенрайт"},
    {"values", "GRAPHICS_BY", "Pictures\nand animation", "Рисунки\nи анимация"},
    {"values", "GRAPHICS_BY_NAME", "Mira Solvang", "Мира Сольванг"},
    {"values", "DIRECTED_BY", "Directed\nby", "Режиссёр\nигры"},
    {"values", "DIRECTED_BY_NAME", "Teodor Vask", "Теодор Васк"},
    {"values", "INSPIRED_BY", "Inspired by everyone who ever\nkept a small light burning",
     "Посвящается всем, кто хоть раз\nберёг маленький огонёк"},
    // The end credits: the title by the rose's fate, the heading, seven lines (the second one a
    // name without a role) and the closing line.
    {"values", "YOU_DID_IT", "You did it!\nThe rose is saved", "У тебя получилось!\nРоза спасена"},
    {"values", "YOU_TRIED_HARD", "You tried hard.\nThe rose will wait for another try",
     "Ты очень старался.\nРоза дождётся новой попытки"},
    {"values", "CREDITS", "Made by", "Над игрой работали"},
    {"values", "GRAPHIC_ARTISTS", "Artists", "Художники"},
    {"values", "GRAPHIC_ARTIST_NAME", "Mira Solvang", "Мира Сольванг"},
    {"values", "SECOND_GRAPHIC_ARTIST_NAME", "Ines Carvalho", "Инес Карвалью"},
    {"values", "COMPOSER", "Composer", "Композитор"},
    {"values", "COMPOSER_NAME", "Oskar Fenwright", "Оскар Фенрайт"},
    {"values", "SFX_BY", "Sound effects", "Звуковые эффекты"},
    {"values", "SFX_BY_NAME", "Bram Okafor", "Брам Окафор"},
    {"values", "PRODUCER", "Producer", "Продюсер"},
    {"values", "PRODUCER_NAME", "Lena Rautio", "Лена Раутио"},
    {"values", "IDEA", "Idea", "Идея"},
    {"values", "IDEA_NAME", "Teodor Vask", "Теодор Васк"},
    {"values", "EVERYTHING_ELSE", "Everything else", "Всё остальное"},
    {"values", "EVERYTHING_ELSE_NAME", "Pavel Dremin", "Павел Дрёмин"},
    {"values", "STARS", "...and the stars that watched over the rose",
     "...и звёзды, что всю ночь присматривали за розой"},
    // The tutorial hints of the sample levels.
    {"values", "HINT_WELCOME", "Help the hero\nreach the light", "Помоги герою\nдобраться до света"},
    {"values", "HINT_AMIE", "Grab the balloon", "Хватайся за шарик"},
    {"values", "HINT_BRIDGE", "Pull a bar\nacross the pit", "Протяни перекладину\nнад ямой"},
    {"values", "HINT_BRIDGE_HIDE", "Drag the bar back\nto take it away", "Верни перекладину,\nчтобы убрать её"},
    {"values", "HINT_LIGHTS", "Gather the lights\non your way", "Собирай огоньки\nпо пути"},
    {"values", "HINT_MOVE_HERO", "Give the hero\na push", "Подтолкни героя"},
    {"values", "HINT_MOVE_ROOT", "Drag the root\nto another point", "Перетащи корень\nна другую точку"},
    {"values", "HINT_MULTITOUCH", "Hold two tentacles\nat once", "Держи два щупальца\nсразу"},
    {"values", "HINT_PORTAL", "Roll into the portal", "Вкатись в портал"},
    {"values", "HINT_PORTAL2", "...and out of the other one", "...и выкатись из другого"},
    {"values", "HINT_RELS", "Slide the block\nalong its track", "Двигай блок\nпо его пути"},
    {"values", "HINT_ROTATE_SPRING", "Turn the spring\nby its ring", "Поверни пружину\nза кольцо"},
    {"values", "HINT_SLINGSHOT", "Pull the band\nand let go", "Оттяни ленту\nи отпусти"},
    {"values", "HINT_LINK_TENTACLE", "Drag a tentacle\nto the hero", "Протяни щупальце\nк герою"},
    {"values", "HINT_RELEASE_TENTACLE", "Tap the tentacle\nto let go", "Коснись щупальца,\nчтобы отпустить"},
    {"values", "HINT_SPRING_BRIDGE", "The springy bar\nbounces the hero", "Упругая перекладина\nподбрасывает героя"},
};

// Replaces only ampersand and the angle brackets, for example "A & <b>" becomes "A &amp;
// &lt;b&gt;". Bytes above ASCII pass through untouched, since no byte of a multi-byte UTF-8
// sequence equals these characters. Double quotes are not replaced, so a key used in the name
// attribute must not contain one.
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
        // An empty language selects the default column; any other language selects the second
        // column, so the argument otherwise only names the file.
        std::string_view value = language.empty() ? text.Default : text.Second;
        // A row of another bundle is skipped, and so is an empty value, as in the untranslated
        // score row, which appears only in the default file.
        if (text.Bundle != bundle || value.empty()) {
            continue;
        }
        // Only the key and text go through Escaped; the element and attribute names are fixed.
        xml += "  <string name=\"" + Escaped(text.Key) + "\">" + Escaped(value) + "</string>\n";
    }
    xml += "</resources>\n";
    // For bundle "values" this builds "Resources/values.xml" without a language and
    // "Resources/values.ru.xml" with "ru".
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
    // A span over the static array, valid for the life of the program.
    return kTexts;
}

std::vector<GeneratedFile> MakeStringTables(std::span<const LocalizedText> texts) {
    // A vector with a linear search keeps the bundles in the order they first appear, so the
    // output order follows the rows; the views point into the rows' own strings.
    std::vector<std::string_view> bundles;
    for (const LocalizedText& text : texts) {
        if (std::find(bundles.begin(), bundles.end(), text.Bundle) == bundles.end()) {
            bundles.push_back(text.Bundle);
        }
    }
    std::vector<GeneratedFile> files;
    for (std::string_view bundle : bundles) {
        // The default table of a bundle is written before its translated table.
        files.push_back(Table(bundle, "", texts));
        files.push_back(Table(bundle, kSecondLanguage, texts));
    }
    return files;
}

}  // namespace Velvane::Tools::SampleContent
