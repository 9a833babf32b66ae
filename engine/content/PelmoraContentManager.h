#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/content/ContentFormats.h"
#include "engine/content/IFileLoader.h"
#include "engine/graphics/IRenderer.h"

namespace Pelmora2D::Content {

// Textures by content name. A name is loaded once, from RootDirectory joined with the name given
// the image extension, and then shared until Unload disposes every texture. The manager remembers
// the name of every texture it made, also after disposal, so a holder of a disposed texture can
// name it and load it again.
class PelmoraContentManager {
public:
    PelmoraContentManager(IFileLoader& fileLoader, Graphics::IRenderer& renderer,
                          const ContentFormats& formats);
    PelmoraContentManager(const PelmoraContentManager&) = delete;
    PelmoraContentManager& operator=(const PelmoraContentManager&) = delete;

    // The folder texture names are resolved under; changing it does not touch loaded textures.
    const std::string& RootDirectory() const noexcept { return rootDirectory_; }
    void SetRootDirectory(std::string value) { rootDirectory_ = std::move(value); }

    // The texture of name, read on first use. A failure is logged as TextureFailed on
    // "Velvane.Content" and passed on; nothing is cached, so the next call tries again. Running out
    // of memory becomes an InsufficientMemoryException "Out of memory while loading <name>".
    std::shared_ptr<Graphics::ITexture> Load(const std::string& name);

    // Reads a new texture for name without caching it.
    std::shared_ptr<Graphics::ITexture> ReadTexture(const std::string& name);

    // The name texture was loaded under; a texture this manager did not make is a
    // KeyNotFoundException.
    const std::string& GetDisposedTextureName(const Graphics::ITexture* texture) const;

    // Disposes every cached texture and forgets them; their names stay known.
    void Unload();
    void Dispose() { Unload(); }

    const ContentFormats& Formats() const noexcept { return formats_; }

private:
    struct LoadedName {
        std::weak_ptr<Graphics::ITexture> Texture;  // tells a live entry from a reused address
        std::string Name;
    };

    IFileLoader& fileLoader_;
    Graphics::IRenderer& renderer_;
    ContentFormats formats_;
    std::unordered_map<std::string, std::shared_ptr<Graphics::ITexture>> texturesByName_;
    std::map<const Graphics::ITexture*, LoadedName> namesByTexture_;
    std::string rootDirectory_;
};

}  // namespace Pelmora2D::Content
