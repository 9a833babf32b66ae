/*
 * Loads textures by content name through the file loader and the renderer, caching each under its
 * name and recording, by texture address, the name it was made under. Load checks the name cache
 * first and only then calls ReadTexture. The address map keeps its entries after Unload, so
 * GetDisposedTextureName still answers for disposed textures. A weak pointer in each entry tells a
 * live texture from a later one created at a reused address.
 */
#include "engine/content/PelmoraContentManager.h"

#include <exception>
#include <new>

#include "engine/content/InsufficientMemoryException.h"
#include "engine/content/PathUtil.h"
#include "engine/diagnostics/EngineLog.h"
#include "engine/diagnostics/Log.h"
#include "engine/util/Exceptions.h"

namespace Pelmora2D::Content {

namespace EngineLog = Diagnostics::EngineLog;

PelmoraContentManager::PelmoraContentManager(IFileLoader& fileLoader, Graphics::IRenderer& renderer,
                                             const ContentFormats& formats)
    : fileLoader_(fileLoader), renderer_(renderer), formats_(formats) {}

std::shared_ptr<Graphics::ITexture> PelmoraContentManager::Load(const std::string& name) {
    if (auto cached = texturesByName_.find(name); cached != texturesByName_.end()) {
        return cached->second;
    }
    std::shared_ptr<Graphics::ITexture> texture;
    try {
        texture = ReadTexture(name);
    } catch (...) {
        std::exception_ptr failure = std::current_exception();
        if (auto logger = Diagnostics::Log::For(EngineLog::ContentCategory)) {
            EngineLog::TextureFailed(*logger, failure, name);
        }
        // Rethrowing inside a nested try sorts the failure: only std::bad_alloc is caught and
        // wrapped, with the original nested inside it; any other exception leaves this handler
        // unchanged.
        try {
            throw;
        } catch (const std::bad_alloc&) {
            std::throw_with_nested(InsufficientMemoryException("Out of memory while loading " + name));
        }
    }

    // The raw address is the key so GetDisposedTextureName can look a texture up from a plain
    // pointer; an entry whose weak pointer has expired belongs to a destroyed texture and is
    // simply replaced.
    const Graphics::ITexture* key = texture.get();
    auto known = namesByTexture_.find(key);
    if (known != namesByTexture_.end() && !known->second.Texture.expired()) {
        // Only a renderer handing out one texture twice gets here.
        throw ArgumentException("An item with the same key has already been added.");
    }
    texturesByName_[name] = texture;
    // If recording the name throws, the name-cache entry is removed again, so no texture is handed
    // out that GetDisposedTextureName could not name.
    try {
        namesByTexture_.insert_or_assign(key, LoadedName{texture, name});
    } catch (...) {
        texturesByName_.erase(name);
        throw;
    }
    return texture;
}

std::shared_ptr<Graphics::ITexture> PelmoraContentManager::ReadTexture(const std::string& name) {
    // Assuming root "Content" and an image extension ".png", name "menu/bg.old" opens
    // "Content/menu/bg.png".
    std::string file = PathUtil::Combine(rootDirectory_, PathUtil::ChangeExtension(name, formats_.Image()));
    std::unique_ptr<std::istream> stream = fileLoader_.OpenFile(file);
    std::shared_ptr<Graphics::ITexture> texture = renderer_.CreateTexture(stream.get());
    if (texture == nullptr) {
        throw InvalidDataException(file + ": the image could not be decoded.");
    }
    return texture;
}

const std::string& PelmoraContentManager::GetDisposedTextureName(const Graphics::ITexture* texture) const {
    auto known = namesByTexture_.find(texture);
    // An expired entry belonged to an earlier texture at the same address.
    if (texture == nullptr || known == namesByTexture_.end() || known->second.Texture.expired()) {
        throw KeyNotFoundException("The given key was not present in the dictionary.");
    }
    return known->second.Name;
}

void PelmoraContentManager::Unload() {
    // Entries stay in namesByTexture_, so names remain resolvable after disposal; an entry's weak
    // pointer expires only once no holder keeps that texture.
    for (auto& [name, texture] : texturesByName_) {
        texture->Dispose();
    }
    texturesByName_.clear();
}

}  // namespace Pelmora2D::Content
