#include "tools/level_check/LevelSummary.h"

#include <map>

#include "engine/util/Exceptions.h"
#include "engine/util/Numbers.h"

namespace Velvane::LevelCheck {

namespace {

using Content::Hashtable;
using Content::List;
using Content::Value;

template <class T>
std::shared_ptr<T> Require(const Value& value, std::string_view what, std::string_view kind) {
    std::shared_ptr<T> result = value.As<T>();
    if (result == nullptr) {
        throw Pelmora2D::InvalidCastException(std::string(what) + " is a " + value.TypeName() + ", not a " +
                                              std::string(kind) + ".");
    }
    return result;
}

}  // namespace

std::string Summarize(const Content::Level& level) {
    const Hashtable& properties = *level.LevelProperties;
    float width = properties.GetFloat("Width");
    float height = properties.GetFloat("Height");
    auto backgrounds = Require<List>(properties.GetObject("backgrounds", true), "\"backgrounds\"", "List");

    std::map<std::string, int> itemsByType;
    int items = 0;
    for (std::size_t i = 0; i < level.Items->Count(); ++i) {
        std::string layerName = "layer " + std::to_string(i);
        auto layer = Require<Hashtable>((*level.Items)[i], layerName, "Hashtable");
        auto children =
            Require<List>(layer->GetObject("children", true), layerName + " \"children\"", "List");
        for (std::size_t j = 0; j < children->Count(); ++j) {
            std::string itemName = layerName + " item " + std::to_string(j);
            auto item = Require<Hashtable>((*children)[j], itemName, "Hashtable");
            Value type = item->GetObject("config/type", true);
            const std::string* text = type.Text();
            if (text == nullptr) {
                throw Pelmora2D::InvalidCastException(itemName + " \"config/type\" is a " + type.TypeName() +
                                                      ", not a String.");
            }
            ++itemsByType[*text];
            ++items;
        }
    }

    std::string line = Pelmora2D::Numbers::FormatFloat(width) + " x " +
                       Pelmora2D::Numbers::FormatFloat(height) + ", " + std::to_string(backgrounds->Count()) +
                       " backgrounds, " + std::to_string(items) + " items (";
    bool first = true;
    for (const auto& [type, count] : itemsByType) {
        line += (first ? "" : ", ") + type + " " + std::to_string(count);
        first = false;
    }
    return line + ")";
}

}  // namespace Velvane::LevelCheck
