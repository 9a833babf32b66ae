#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/util/DoubleSourceDictionary.h"

namespace pugi {
class xml_document;
}

namespace Pelmora2D::Content {

// A graphics folder's view settings: item name to that item's settings.
using ViewSettings = std::unordered_map<std::string, std::shared_ptr<const Collections::StringDictionary>>;

// Reads a folder's "views.xml": each child element of the root names an item (its local name) and
// the attributes of its first "config" child are the item's settings. Items without "config" are
// left out; of two items with one name the later wins.
class ViewConfigReader {
public:
    // No document (no views file) gives no settings.
    static ViewSettings Read(const pugi::xml_document* document);
};

}  // namespace Pelmora2D::Content
