/*
 * Builds a map from item name to settings out of the root element's children, skipping items for
 * which GetConfig returns nothing.
 */
#include "engine/content/ViewConfigReader.h"

#include <cstring>

#include "engine/content/GraphicsDeserializerBase.h"
#include "engine/content/detail/XmlFile.h"

namespace Pelmora2D::Content {

namespace {

std::string LocalName(const char* name) {
    // Drops a namespace prefix up to the first colon: "ui:button" becomes "button".
    const char* colon = std::strchr(name, ':');
    return colon != nullptr ? std::string(colon + 1) : std::string(name);
}

}  // namespace

ViewSettings ViewConfigReader::Read(const pugi::xml_document* document) {
    ViewSettings settings;
    if (document == nullptr) {
        return settings;
    }
    detail::ForEachElement(document->document_element(), [&settings](const pugi::xml_node& item) {
        if (auto config = GraphicsDeserializerBase::GetConfig(item)) {
            // Plain assignment, so a later item with the same local name replaces the earlier one.
            settings[LocalName(item.name())] = std::move(config);
        }
    });
    return settings;
}

}  // namespace Pelmora2D::Content
