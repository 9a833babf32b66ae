#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/content/ResourcesLoaderBase.h"

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

namespace Pelmora2D::Content {

// Reads resources from XML files: by default one file per resource, named after it ("menu/Intro"
// with suffix "_x2" reads menu/Intro_x2.xml), whose root element the kind's deserializer reads.
class ResourcesLoader : public ResourcesLoaderBase {
protected:
    Resource LoadData(ResourceKind kind, const std::string& name,
                      const std::optional<std::string>& suffix) override;

    virtual std::string GetFileName(ResourceKind kind, const std::string& name,
                                    const std::optional<std::string>& suffix);

    // The parsed file, or nullptr when it cannot be opened. A malformed file is an XmlException
    // whose message begins with its full path.
    std::unique_ptr<pugi::xml_document> GetXml(const std::string& file);

    // The resource name of the document (nullptr: the file was missing, a FileNotFoundException
    // naming its full path). file is the name GetFileName gave.
    virtual Resource ProcessXml(ResourceKind kind, const std::string& name,
                                const pugi::xml_document* document, const std::string& file);

    // deserializer.Deserialize; a number fault (format, overflow, index) or invalid data keeps its
    // kind and gains the file and the resource in its message; anything else passes unchanged.
    Resource Deserialize(IGraphicsDeserializer& deserializer, const std::string& resourceName,
                         const pugi::xml_node& element, const std::string& file);
};

}  // namespace Pelmora2D::Content
