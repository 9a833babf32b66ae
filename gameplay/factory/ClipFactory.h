#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace Pelmora2D::Graphics {
class ITexture;
}

namespace Velvane::Gameplay {

// Loads the loose textures of the tentacle and sucker strips and of the tails
// ("Graphics/textures/<name>") through the game's content manager. At an asset scale other than 1
// it first tries the scaled copy (Content::TextureNames); a copy that fails to load is tried once
// per run, later requests go straight to the plain texture.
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
