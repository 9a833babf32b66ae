/*
 * Shared machinery of the file-reading loaders: scale suffix, fallback, logging, path building and
 * deserializer lookup. Load drives one or two LoadData attempts supplied by a subclass. OpenFile
 * and GetFullPath resolve files under the content root and the graphics root of whichever services
 * are active, and RaiseResourceLoaded is where results are reported.
 */
#include "engine/content/ResourcesLoaderBase.h"

#include <exception>

#include "engine/content/AnimationDeserializer.h"
#include "engine/content/ContentUtil.h"
#include "engine/content/IFileLoader.h"
#include "engine/content/PathUtil.h"
#include "engine/content/PelmoraContentManager.h"
#include "engine/diagnostics/EngineLog.h"
#include "engine/diagnostics/Log.h"
#include "engine/util/Exceptions.h"

namespace Pelmora2D::Content {

namespace EngineLog = Diagnostics::EngineLog;

ResourcesLoaderBase::ResourcesLoaderBase() {
    // Only AnimationData is registered in this map, so DeserializerFor on an atlas kind is a
    // KeyNotFoundException.
    deserializers_.emplace(ResourceKind::AnimationData, std::make_unique<AnimationDeserializer>(this));
}

Resource ResourcesLoaderBase::Load(ResourceKind kind, const std::string& name) {
    // Fetched once up front; a null logger only skips the log calls and leaves loading unaffected.
    std::shared_ptr<Diagnostics::ILogger> logger = Diagnostics::Log::For(EngineLog::ContentCategory);
    try {
        try {
            return LoadData(kind, name, suffix_);
        } catch (const InvalidDataException&) {
            throw;
        } catch (...) {
            if (!fallbackToDefaultScaleFactor_ || !suffix_.has_value()) {
                throw;
            }
            if (logger != nullptr) {
                EngineLog::ResourceFallback(*logger, std::current_exception(), name, *suffix_);
            }
        }
        // Reached only after a logged fallback; a failure of this second try is caught below like
        // the first, so ResourceFailed is logged once either way.
        return LoadData(kind, name, std::nullopt);
    } catch (...) {
        if (logger != nullptr) {
            EngineLog::ResourceFailed(*logger, std::current_exception(), name);
        }
        throw;
    }
}

void ResourcesLoaderBase::SetPrefferedScaleFactor(float value) {
    // An unchanged value keeps the current suffix without computing it again.
    if (value == prefferedScaleFactor_) {
        return;
    }
    prefferedScaleFactor_ = value;
    // Exact comparison: only exactly 1 drops the suffix; any other value asks
    // ContentUtil::GetResourcesSuffix.
    if (value == 1.0f) {
        suffix_.reset();
    } else {
        suffix_ = ContentUtil::GetResourcesSuffix(value);
    }
}

void ResourcesLoaderBase::SetServices(const ContentServices& services) {
    if (services.FileLoader == nullptr) {
        throw ArgumentNullException("services.FileLoader");
    }
    if (services.ContentManager == nullptr) {
        throw ArgumentNullException("services.ContentManager");
    }
    // Both pointers are checked before anything is stored, so a rejected call leaves earlier
    // services in place.
    services_ = services;
}

ContentServices ResourcesLoaderBase::Services() const {
    // Resolved on every call, so without SetServices each file access follows the running game's
    // services at that moment.
    return services_.has_value() ? *services_ : ContentServices::FromGame();
}

std::unique_ptr<std::istream> ResourcesLoaderBase::OpenFile(const std::string& file) {
    return Services().FileLoader->OpenFile(GetFullPath(file));
}

std::string ResourcesLoaderBase::GetFullPath(const std::string& file) const {
    // Content root "Content", graphics root "gfx" and file "menu/menu.json" give
    // "Content/gfx/menu/menu.json"; an empty graphics root is skipped.
    return PathUtil::Combine(Services().ContentManager->RootDirectory(), graphicsRootDirectory_, file);
}

IGraphicsDeserializer& ResourcesLoaderBase::DeserializerFor(ResourceKind kind) const {
    auto found = deserializers_.find(kind);
    if (found == deserializers_.end()) {
        throw KeyNotFoundException("The given key '" + std::string(ToString(kind)) +
                                   "' was not present in the dictionary.");
    }
    return *found->second;
}

void ResourcesLoaderBase::RaiseResourceLoaded(const std::string& name, const Resource& resource) {
    resourceLoaded_.SendObject(ResourceLoadedEventArgs{name, resource});
}

}  // namespace Pelmora2D::Content
