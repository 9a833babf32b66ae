#include "engine/content/ResourcesLoader.h"

#include "engine/content/detail/XmlFile.h"
#include "engine/util/Exceptions.h"

namespace Pelmora2D::Content {

Resource ResourcesLoader::LoadData(ResourceKind kind, const std::string& name,
                                   const std::optional<std::string>& suffix) {
    std::string file = GetFileName(kind, name, suffix);
    std::unique_ptr<pugi::xml_document> document = GetXml(file);
    return ProcessXml(kind, name, document.get(), file);
}

std::string ResourcesLoader::GetFileName(ResourceKind /*kind*/, const std::string& name,
                                         const std::optional<std::string>& suffix) {
    return name + suffix.value_or("") + ".xml";
}

std::unique_ptr<pugi::xml_document> ResourcesLoader::GetXml(const std::string& file) {
    std::unique_ptr<std::istream> stream;
    try {
        stream = OpenFile(file);
    } catch (const FileNotFoundException&) {
        return nullptr;
    }
    return detail::ParseXml(*stream, GetFullPath(file));
}

Resource ResourcesLoader::ProcessXml(ResourceKind kind, const std::string& name,
                                     const pugi::xml_document* document, const std::string& file) {
    if (document == nullptr) {
        throw FileNotFoundException(GetFullPath(file));
    }
    Resource resource = Deserialize(DeserializerFor(kind), name, document->document_element(), file);
    RaiseResourceLoaded(name, resource);
    return resource;
}

Resource ResourcesLoader::Deserialize(IGraphicsDeserializer& deserializer, const std::string& resourceName,
                                      const pugi::xml_node& element, const std::string& file) {
    try {
        return deserializer.Deserialize(resourceName, element);
    } catch (const Exception& failure) {
        throw InvalidDataException(GetFullPath(file) + ": resource \"" + resourceName +
                                   "\": " + failure.Message());
    }
}

}  // namespace Pelmora2D::Content
