/*
 * Loads a named texture through the game's content manager, first trying the scaled variant file
 * when the graphics loader prefers a scale other than 1. Variant names that failed to load are
 * kept in one process-wide set, so each failing variant is tried only once until the set is
 * cleared.
 */
#include "gameplay/factory/ClipFactory.h"

#include <exception>

#include "content/TextureNames.h"
#include "engine/content/IGraphicsLoader.h"
#include "engine/content/PelmoraContentManager.h"
#include "engine/core/GameConfig.h"
#include "engine/core/Pelmora2DGame.h"

namespace Velvane::Gameplay {

namespace {

std::set<std::string, std::less<>>& Failed() {
    static std::set<std::string, std::less<>> failed;
    return failed;
}

float AssetScale() {
    Pelmora2D::Pelmora2DGame* game = Pelmora2D::Pelmora2DGame::Instance();
    // With no game, no config or no graphics loader the scale is 1, which skips the variant
    // attempt entirely.
    if (game == nullptr || !game->HasConfig() || game->Config().GraphicsLoader == nullptr) {
        return 1.0f;
    }
    return game->Config().GraphicsLoader->PrefferedScaleFactor();
}

}  // namespace

std::shared_ptr<Pelmora2D::Graphics::ITexture> ClipFactory::GetTexture(std::string_view name) {
    Pelmora2D::Content::PelmoraContentManager& content = Pelmora2D::Pelmora2DGame::ContentManager();
    const float scale = AssetScale();
    // This is an exact float comparison, so any scale other than exactly 1.0 tries a variant.
    if (scale != 1.0f) {
        std::string variant = Content::TextureNames::VariantFile(name, scale);
        if (!Failed().contains(variant)) {
            try {
                // By its whole file name: the content manager replaces a name's extension, and the
                // decimal point of the scale ("bar.x0.5") would read as the start of one.
                return content.Load(variant);
            } catch (const std::exception&) {
                // Any std::exception marks the variant as failed. The plain load below still runs,
                // and its own exception reaches the caller.
                Failed().insert(std::move(variant));
            }
        }
    }
    return content.Load(Content::TextureNames::TexturePath(name));
}

const std::set<std::string, std::less<>>& ClipFactory::FailedVariants() noexcept {
    return Failed();
}

void ClipFactory::ClearFailedVariants() noexcept {
    Failed().clear();
}

}  // namespace Velvane::Gameplay
