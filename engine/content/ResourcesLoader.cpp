/*
 * One-file-per-resource reading: LoadData turns the name into a file name, parses that file and
 * hands the document to ProcessXml, which deserializes its root element and raises ResourceLoaded.
 * Subclasses can replace the file-name rule or the processing while keeping GetXml and
 * Deserialize. A missing file travels as a null document from GetXml to ProcessXml, where it
 * becomes a FileNotFoundException.
 */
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
    // Without a suffix nothing is added: "menu/Intro" reads "menu/Intro.xml"; the kind plays no
    // part here.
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
    // Raised only after Deserialize returns, so a document that fails to deserialize reports
    // nothing to listeners.
    RaiseResourceLoaded(name, resource);
    return resource;
}

Resource ResourcesLoader::Deserialize(IGraphicsDeserializer& deserializer, const std::string& resourceName,
                                      const pugi::xml_node& element, const std::string& file) {
    // The failure keeps its kind, which decides whether the default scale is tried; only the
    // message gains the file and the resource.
    auto where = [&](const Exception& failure) {
        return GetFullPath(file) + ": resource \"" + resourceName + "\": " + failure.Message();
    };
    // For example, a FormatException "bad number" from resource "menu/Play" is rethrown as a
    // FormatException "<full path>: resource "menu/Play": bad number".
    try {
        return deserializer.Deserialize(resourceName, element);
    } catch (const FormatException& failure) {
        throw FormatException(where(failure));
    } catch (const OverflowException& failure) {
        throw OverflowException(where(failure));
    } catch (const IndexOutOfRangeException& failure) {
        throw IndexOutOfRangeException(where(failure));
    } catch (const InvalidDataException& failure) {
        throw InvalidDataException(where(failure));
    }
}

}  // namespace Pelmora2D::Content
