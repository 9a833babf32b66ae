/*
 * Loads graphics where each folder has a single atlas JSON per scale, a views.xml and an
 * animations.xml. Texture kinds are served by reading the folder's whole atlas through
 * TexturePackerAtlasReader. Other kinds go through the base ResourcesLoader, with GetFileName
 * pointing animations at the folder's animations.xml and ProcessXml picking a deserializer by each
 * element's "type". Both routes end in ReportAndFind, which raises ResourceLoaded for everything
 * read and returns the requested resource.
 */
#include "engine/content/OneFileResourcesLoader.h"

#include "engine/content/PelmoraContentManager.h"
#include "engine/content/TexturePackerAtlasReader.h"
#include "engine/content/detail/XmlFile.h"
#include "engine/util/Exceptions.h"

namespace Pelmora2D::Content {

OneFileResourcesLoader::OneFileResourcesLoader() {
    // Only the "animation" type is mapped, so any other type in animations.xml is a
    // KeyNotFoundException in ProcessXml.
    deserializersByType_.emplace("animation", &DeserializerFor(ResourceKind::AnimationData));
}

std::string OneFileResourcesLoader::GetTextureName(const std::string& name) {
    std::size_t slash = name.find('/');
    // Cuts at the first slash and keeps it: "menu/Intro" and "a/b/c" give "menu/" and "a/"; a name
    // without a slash gives "", which points the animation file at "animations.xml" in the
    // graphics root.
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

const ViewSettings& OneFileResourcesLoader::GetViews(const std::string& folder) {
    // Cached per folder, so views.xml is read only once per folder for the loader's lifetime.
    if (auto cached = views_.find(folder); cached != views_.end()) {
        return cached->second;
    }
    std::unique_ptr<pugi::xml_document> document = GetXml(folder + "/views.xml");
    ViewSettings settings = ViewConfigReader::Read(document.get());
    return views_.emplace(folder, std::move(settings)).first->second;
}

Resource OneFileResourcesLoader::LoadData(ResourceKind kind, const std::string& name,
                                          const std::optional<std::string>& suffix) {
    if (IsTextureData(kind)) {
        return LoadFromAtlas(kind, name, suffix);
    }
    return ResourcesLoader::LoadData(kind, name, suffix);
}

Resource OneFileResourcesLoader::LoadFromAtlas(ResourceKind kind, const std::string& name,
                                               const std::optional<std::string>& suffix) {
    std::size_t slash = name.find('/');
    if (slash == std::string::npos) {
        throw ArgumentException("A resource name has the form folder/item: " + name, "name");
    }
    std::string folder = name.substr(0, slash);
    // Folder "menu" with suffix "_x2" reads "menu/menu_x2.json"; with no suffix it reads
    // "menu/menu.json".
    std::string atlasFile = folder + "/" + folder + suffix.value_or("") + ".json";
    // Atlas coordinates are taken at the preferred scale only when a suffixed file is read; the
    // default file is always scale 1.
    float scale = suffix.has_value() ? PrefferedScaleFactor() : 1.0f;

    std::unique_ptr<std::istream> stream = OpenFile(atlasFile);
    const ViewSettings& views = GetViews(folder);
    PelmoraContentManager* contentManager = Services().ContentManager;
    // Each texture page the atlas names is loaded through the content manager captured here.
    std::vector<Resource> resources = TexturePackerAtlasReader::Read(
        *stream, folder, scale, GraphicsRootDirectory(),
        [contentManager](const std::string& texturePath) { return contentManager->Load(texturePath); }, views,
        atlasFile);
    // The atlas file is closed once it is read, before any ResourceLoaded listener runs.
    stream.reset();

    std::vector<ResourceLoadedEventArgs> read;
    read.reserve(resources.size());
    for (Resource& resource : resources) {
        // Each resource is reported under the name the atlas gives it, not the requested name.
        std::string resourceName = TextureDataOf(resource)->Name;
        read.push_back({std::move(resourceName), std::move(resource)});
    }
    return ReportAndFind(kind, name, read);
}

std::string OneFileResourcesLoader::GetFileName(ResourceKind kind, const std::string& name,
                                                const std::optional<std::string>& suffix) {
    if (kind == ResourceKind::AnimationData) {
        return GetTextureName(name) + "animations.xml";
    }
    return ResourcesLoader::GetFileName(kind, name, suffix);
}

Resource OneFileResourcesLoader::ProcessXml(ResourceKind kind, const std::string& name,
                                            const pugi::xml_document* document, const std::string& file) {
    if (document == nullptr) {
        // A missing document is reported with the full path rather than the relative file name.
        throw FileNotFoundException(GetFullPath(file));
    }
    std::string prefix = GetTextureName(name);
    std::vector<ResourceLoadedEventArgs> read;
    detail::ForEachElement(document->document_element(), [&](const pugi::xml_node& element) {
        // Names are the folder prefix plus the element name: element "Intro" in
        // "menu/animations.xml" becomes "menu/Intro".
        std::string resourceName = prefix + element.name();
        pugi::xml_attribute type = element.attribute("type");
        // A missing or unknown type is a lookup that failed, not malformed data: the load may
        // still be retried at the default scale.
        if (!type) {
            throw KeyNotFoundException(GetFullPath(file) + ": resource \"" + resourceName +
                                       "\" has no type.");
        }
        auto deserializer = deserializersByType_.find(type.value());
        if (deserializer == deserializersByType_.end()) {
            throw KeyNotFoundException(GetFullPath(file) + ": resource \"" + resourceName +
                                       "\" has the unknown type \"" + type.value() + "\".");
        }
        // Any deserializer exception leaves the loop before ReportAndFind, so no event is raised
        // for that file.
        Resource resource = Deserialize(*deserializer->second, resourceName, element, file);
        read.push_back({std::move(resourceName), std::move(resource)});
    });
    return ReportAndFind(kind, name, read);
}

Resource OneFileResourcesLoader::ReportAndFind(ResourceKind kind, const std::string& name,
                                               const std::vector<ResourceLoadedEventArgs>& read) {
    const Resource* result = nullptr;
    // Every entry is reported, even after the requested one is found; if names repeat, the last
    // match is returned.
    for (const ResourceLoadedEventArgs& entry : read) {
        RaiseResourceLoaded(entry.Name, entry.Value);
        if (entry.Name == name) {
            result = &entry.Value;
        }
    }
    if (result == nullptr) {
        // Thrown only after all events were raised, so a missing name still leaves every read
        // resource reported.
        throw KeyNotFoundException("Cannot find resource " + name);
    }
    // The kind check runs only once the name is found, so a missing name is a KeyNotFoundException
    // and not a kind error.
    CheckKind(*result, kind);
    return *result;
}

}  // namespace Pelmora2D::Content
