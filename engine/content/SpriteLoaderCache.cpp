/*
 * A caching front over another loader: Load answers from its two maps when it can, else asks the
 * inner loader. The maps are filled only by the inner loader's ResourceLoaded events, which this
 * class forwards to its own listeners. Texture records and other resources are kept apart so a
 * scale change can drop only the texture records. The listener added in the constructor is removed
 * in the destructor with the same binding.
 */
#include "engine/content/SpriteLoaderCache.h"

#include <algorithm>

#include "engine/content/PelmoraContentManager.h"
#include "engine/util/Exceptions.h"

namespace Pelmora2D::Content {

SpriteLoaderCache::SpriteLoaderCache(std::shared_ptr<IGraphicsLoader> inner) : inner_(std::move(inner)) {
    if (inner_ == nullptr) {
        throw ArgumentNullException("inner");
    }
    inner_->ResourceLoaded().AddListener(
        ActionOf<ResourceLoadedEventArgs>::Bind<&SpriteLoaderCache::BaseLoaderOnResourceLoaded>(this));
}

SpriteLoaderCache::~SpriteLoaderCache() {
    inner_->ResourceLoaded().RemoveListener(
        ActionOf<ResourceLoadedEventArgs>::Bind<&SpriteLoaderCache::BaseLoaderOnResourceLoaded>(this));
}

Resource SpriteLoaderCache::Load(ResourceKind kind, const std::string& name) {
    std::string normalized = name;
    // Normalizing before both the lookup and the inner load lets "menu\Play" find the entry
    // reported for "menu/Play".
    std::replace(normalized.begin(), normalized.end(), '\\', '/');
    auto& cache = CacheFor(kind);
    if (auto hit = cache.find(normalized); hit != cache.end()) {
        // Sprites and frame clips share one map, so a frame clip asked for as a sprite is an
        // InvalidCastException rather than a wrong type.
        CheckKind(hit->second, kind);
        if (auto data = TextureDataOf(hit->second)) {
            // Refreshed on every hit, so a record whose texture an unload disposed gets a live one
            // before it is returned.
            RefreshTexture(*data);
        }
        return hit->second;
    }
    // Not stored here: the result comes back through the inner loader's ResourceLoaded.
    return inner_->Load(kind, normalized);
}

void SpriteLoaderCache::SetPrefferedScaleFactor(float value) {
    if (value == prefferedScaleFactor_) {
        return;
    }
    prefferedScaleFactor_ = value;
    // Texture records of the old scale are dropped so later loads reach the inner loader at the
    // new suffix; animation data is kept.
    textureData_.clear();
    inner_->SetPrefferedScaleFactor(value);
}

void SpriteLoaderCache::RefreshTexture(Visual::TextureNodeData& data) {
    // A null texture is left alone; only a disposed one is reloaded by its TexturePath, through
    // the content manager of SetServices when one was set.
    if (data.Texture != nullptr && data.Texture->IsDisposed()) {
        PelmoraContentManager* contentManager =
            services_.has_value() ? services_->ContentManager : ContentServices::FromGame().ContentManager;
        data.Texture = contentManager->Load(data.TexturePath);
    }
}

void SpriteLoaderCache::SetServices(const ContentServices& services) {
    if (services.ContentManager == nullptr) {
        throw ArgumentNullException("services.ContentManager");
    }
    services_ = services;
}

void SpriteLoaderCache::BaseLoaderOnResourceLoaded(ResourceLoadedEventArgs loaded) {
    auto& cache = CacheFor(KindOf(loaded.Value));
    // A default-scale reread after a fallback never replaces scaled data already cached.
    if (cache.contains(loaded.Name) && inner_->FallbackToDefaultScaleFactor()) {
        return;
    }
    cache.insert_or_assign(loaded.Name, loaded.Value);
    resourceLoaded_.SendObject(std::move(loaded));
}

std::unordered_map<std::string, Resource>& SpriteLoaderCache::CacheFor(ResourceKind kind) {
    return IsTextureData(kind) ? textureData_ : otherResources_;
}

}  // namespace Pelmora2D::Content
