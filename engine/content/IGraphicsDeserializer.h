#pragma once

#include <string>

#include "engine/content/Resource.h"

namespace pugi {
class xml_node;
}

namespace Pelmora2D::Content {

// Reads one element of a graphics folder's XML file into a resource.
class IGraphicsDeserializer {
public:
    virtual ~IGraphicsDeserializer() = default;

    // name is the full resource name ("menu/Intro"), for messages only.
    virtual Resource Deserialize(const std::string& name, const pugi::xml_node& element) = 0;
};

}  // namespace Pelmora2D::Content
