#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/content/ContentServices.h"
#include "engine/content/IGraphicsLoader.h"

namespace Pelmora2D::Content {

// The caching front of the loader chain. It caches whatever its inner loader reports, so one
// request for any item of a folder caches the folder's whole atlas or animation file. Texture
// records handed out again get a fresh texture when theirs was disposed by an unload of the
// content manager. Backslashes in names are read as "/".
class SpriteLoaderCache : public IGraphicsLoader {
public:
    explicit SpriteLoaderCache(std::shared_ptr<IGraphicsLoader> inner);
    ~SpriteLoaderCache() override;
    SpriteLoaderCache(const SpriteLoaderCache&) = delete;
    SpriteLoaderCache& operator=(const SpriteLoaderCache&) = delete;

    using IGraphicsLoader::Load;
    Resource Load(ResourceKind kind, const std::string& name) override;

    // These two act on the inner loader.
    const std::string& GraphicsRootDirectory() const override { return inner_->GraphicsRootDirectory(); }
    void SetGraphicsRootDirectory(std::string value) override {
        inner_->SetGraphicsRootDirectory(std::move(value));
    }
    bool FallbackToDefaultScaleFactor() const override { return inner_->FallbackToDefaultScaleFactor(); }
    void SetFallbackToDefaultScaleFactor(bool value) override {
        inner_->SetFallbackToDefaultScaleFactor(value);
    }

    // A new value empties the cache of texture records (other resources stay) and goes to the
    // inner loader.
    float PrefferedScaleFactor() const override { return prefferedScaleFactor_; }
    void SetPrefferedScaleFactor(float value) override;

    Events::EventSender<ResourceLoadedEventArgs>& ResourceLoaded() override { return resourceLoaded_; }

    // Gives data a live texture again (the content manager's Load of its texture path) when its
    // texture has been disposed.
    void RefreshTexture(Visual::TextureNodeData& data);

    // The texture manager RefreshTexture loads through instead of the game's.
    void SetServices(const ContentServices& services);

    IGraphicsLoader& Inner() const noexcept { return *inner_; }

private:
    void BaseLoaderOnResourceLoaded(ResourceLoadedEventArgs loaded);
    std::unordered_map<std::string, Resource>& CacheFor(ResourceKind kind);

    std::unordered_map<std::string, Resource> otherResources_;
    std::unordered_map<std::string, Resource> textureData_;
    std::shared_ptr<IGraphicsLoader> inner_;
    Events::EventSender<ResourceLoadedEventArgs> resourceLoaded_;
    float prefferedScaleFactor_ = 1;
    std::optional<ContentServices> services_;
};

}  // namespace Pelmora2D::Content
