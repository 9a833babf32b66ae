#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/content/ContentServices.h"
#include "engine/content/IGraphicsDeserializer.h"
#include "engine/content/IGraphicsLoader.h"

namespace Pelmora2D::Content {

// The file-reading links of the loader chain: the scale suffix, the fallback to the default scale
// and the failure log. Subclasses make one attempt in LoadData.
//
// Files are read through ContentServices: the ones set with SetServices, or else the running
// game's (its application controller's file loader and content manager).
class ResourcesLoaderBase : public IGraphicsLoader {
public:
    ResourcesLoaderBase();
    ResourcesLoaderBase(const ResourcesLoaderBase&) = delete;
    ResourcesLoaderBase& operator=(const ResourcesLoaderBase&) = delete;

    using IGraphicsLoader::Load;

    // LoadData at the current suffix. When that fails with anything but an InvalidDataException
    // (a malformed file reads no better at another scale), fallback is on and there is a suffix,
    // ResourceFallback is logged and the default-scale file is read instead. A failure that
    // remains is logged once as ResourceFailed and passed on. Both log on "Velvane.Content".
    Resource Load(ResourceKind kind, const std::string& name) override;

    const std::string& GraphicsRootDirectory() const override { return graphicsRootDirectory_; }
    void SetGraphicsRootDirectory(std::string value) override { graphicsRootDirectory_ = std::move(value); }

    // Setting a new value also sets the suffix: none at exactly 1, else "_x" and 1 / value.
    float PrefferedScaleFactor() const override { return prefferedScaleFactor_; }
    void SetPrefferedScaleFactor(float value) override;

    bool FallbackToDefaultScaleFactor() const override { return fallbackToDefaultScaleFactor_; }
    void SetFallbackToDefaultScaleFactor(bool value) override { fallbackToDefaultScaleFactor_ = value; }

    Events::EventSender<ResourceLoadedEventArgs>& ResourceLoaded() override { return resourceLoaded_; }

    // The file-name suffix of the current scale ("_x2"), none at scale 1.
    const std::optional<std::string>& Suffix() const noexcept { return suffix_; }

    // Reads through these instead of the game's; both must be set.
    void SetServices(const ContentServices& services);
    ContentServices Services() const;

protected:
    // One attempt at the given suffix (none: the default scale).
    virtual Resource LoadData(ResourceKind kind, const std::string& name,
                              const std::optional<std::string>& suffix) = 0;

    // The file loader's OpenFile of GetFullPath(file).
    std::unique_ptr<std::istream> OpenFile(const std::string& file);
    // The content root, the graphics root and file, joined.
    std::string GetFullPath(const std::string& file) const;

    // The deserializer registered for kind; none is a KeyNotFoundException.
    IGraphicsDeserializer& DeserializerFor(ResourceKind kind) const;

    void RaiseResourceLoaded(const std::string& name, const Resource& resource);

private:
    std::unordered_map<ResourceKind, std::unique_ptr<IGraphicsDeserializer>> deserializers_;
    std::optional<std::string> suffix_;
    std::string graphicsRootDirectory_;
    Events::EventSender<ResourceLoadedEventArgs> resourceLoaded_;
    float prefferedScaleFactor_ = 1;
    bool fallbackToDefaultScaleFactor_ = false;
    std::optional<ContentServices> services_;
};

}  // namespace Pelmora2D::Content
