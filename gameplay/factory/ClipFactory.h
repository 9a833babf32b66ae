#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace Pelmora2D::Graphics {
class ITexture;
}

namespace Velvane::Gameplay {

// Texture loader for the tentacle/sucker strips and tails ("Graphics/textures/<name>"), via the
// game's content manager. When the asset scale is not 1 the scaled copy (Content::TextureNames) is
// attempted first; a failure is remembered so that copy is never retried this run and the plain
// texture is used directly.
class ClipFactory {
public:
    ClipFactory() = delete;

    // A missing plain texture raises the content manager's error.
    static std::shared_ptr<Pelmora2D::Graphics::ITexture> GetTexture(std::string_view name);

    // The scaled copies that failed to load this run (their file names).
    static const std::set<std::string, std::less<>>& FailedVariants() noexcept;
    // Forgets the failed copies (tests and content reloads).
    static void ClearFailedVariants() noexcept;
};

}  // namespace Velvane::Gameplay
