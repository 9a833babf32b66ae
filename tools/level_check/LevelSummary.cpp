/*
 * Builds a one-line description of a level from its properties and items. Every lookup is guarded:
 * a missing or mistyped layer, list, config or type is skipped or shown as "?". Item counts go
 * into a std::map, so types come out sorted by name.
 */
#include "tools/level_check/LevelSummary.h"

#include <exception>
#include <map>

#include "engine/util/Numbers.h"

namespace Velvane::LevelCheck {

namespace {

using Content::Hashtable;
using Content::List;
using Content::Value;

// A side as the file writes it: its text, or "?" when it is no text.
std::string SideText(const Hashtable& properties, std::string_view key) {
    // A missing key or a value that is not text gives "?"; text is parsed and re-formatted through
    // Numbers, and text that does not parse also gives "?".
    const Value* value = properties.Find(key);
    const std::string* text = value != nullptr ? value->Text() : nullptr;
    if (text == nullptr) {
        return "?";
    }
    try {
        return Pelmora2D::Numbers::FormatFloat(Pelmora2D::Numbers::ParseFloat(*text));
    } catch (const std::exception&) {
        return "?";
    }
}

// A missing key or a value that is not a list counts as zero, not "?".
std::size_t CountOf(const Value* value) {
    const std::shared_ptr<List> list = value != nullptr ? value->AsList() : nullptr;
    return list != nullptr ? list->Count() : 0;
}

}  // namespace

std::string Summarize(const Content::Level& level) {
    const Hashtable& properties = *level.LevelProperties;
    std::map<std::string, int> itemsByType;
    int items = 0;
    // A layer that is not a bag, or has no list of children, adds no items.
    for (std::size_t i = 0; i < level.Items->Count(); ++i) {
        const std::shared_ptr<Hashtable> layer = (*level.Items)[i].AsHashtable();
        const Value* children = layer != nullptr ? layer->Find("children") : nullptr;
        const std::shared_ptr<List> list = children != nullptr ? children->AsList() : nullptr;
        for (std::size_t j = 0; list != nullptr && j < list->Count(); ++j) {
            const std::shared_ptr<Hashtable> item = (*list)[j].AsHashtable();
            const Value* config = item != nullptr ? item->Find("config") : nullptr;
            const std::shared_ptr<Hashtable> bag = config != nullptr ? config->AsHashtable() : nullptr;
            const Value* type = bag != nullptr ? bag->Find("type") : nullptr;
            const std::string* text = type != nullptr ? type->Text() : nullptr;
            // An item without a config bag or a text type is counted under "?", which sorts before
            // any type starting with a letter.
            ++itemsByType[text != nullptr ? *text : "?"];
            ++items;
        }
    }

    // With width W, height H, two backgrounds, three circles and one body, this gives "W x H, 2
    // backgrounds, 4 items (body 1, circle 3)".
    std::string line = SideText(properties, "Width") + " x " + SideText(properties, "Height") + ", " +
                       std::to_string(CountOf(properties.Find("backgrounds"))) + " backgrounds, " +
                       std::to_string(items) + " items (";
    // Commas go only between entries; with no items the line ends in "0 items ()".
    bool first = true;
    for (const auto& [type, count] : itemsByType) {
        line += (first ? "" : ", ") + type + " " + std::to_string(count);
        first = false;
    }
    return line + ")";
}

}  // namespace Velvane::LevelCheck
