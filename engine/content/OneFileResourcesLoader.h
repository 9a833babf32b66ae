#pragma once

#include <string>
#include <unordered_map>

#include "engine/content/ResourcesLoader.h"
#include "engine/content/ViewConfigReader.h"

namespace Pelmora2D::Content {

// The game's file-reading link. Sprites and frame clips of "folder/item" come from the folder's
// texture atlas "folder/folder<suffix>.json" (with the folder's "views.xml" settings); timeline
// clips from "folder/animations.xml", the same file at every scale. Every resource of a file that
// was read is reported through ResourceLoaded, and only once the whole file has been read, so a
// faulty file reports nothing.
class OneFileResourcesLoader : public ResourcesLoader {
public:
    OneFileResourcesLoader();

    // The name up to and including its first "/" ("menu/" for "menu/Play"); "" without one.
    static std::string GetTextureName(const std::string& name);

    // The folder's view settings, read once per folder ("folder/views.xml"; none when missing).
    const ViewSettings& GetViews(const std::string& folder);

protected:
    Resource LoadData(ResourceKind kind, const std::string& name,
                      const std::optional<std::string>& suffix) override;
    std::string GetFileName(ResourceKind kind, const std::string& name,
                            const std::optional<std::string>& suffix) override;
    Resource ProcessXml(ResourceKind kind, const std::string& name, const pugi::xml_document* document,
                        const std::string& file) override;

private:
    Resource LoadFromAtlas(ResourceKind kind, const std::string& name,
                           const std::optional<std::string>& suffix);
    Resource ReportAndFind(ResourceKind kind, const std::string& name,
                           const std::vector<ResourceLoadedEventArgs>& read);

    std::unordered_map<std::string, IGraphicsDeserializer*> deserializersByType_;
    std::unordered_map<std::string, ViewSettings> views_;
};

}  // namespace Pelmora2D::Content
