/*
 * Picks the cactus clip variant for the play screen's look and drives a cosine opacity pulse from
 * a foreground item's config.
 */
#include "content/effects/backgrounds/ForegroundArt.h"

#include <algorithm>
#include <optional>

#include "content/catalog/ClipCatalog.h"
#include "content/effects/IPlayScreen.h"
#include "content/level/Hashtable.h"

namespace Velvane::Content::Effects {

std::string_view ForegroundArt::KaktusSuffix(const IPlayScreen& game) {
    // Each argument is the suffix for one look; an empty result means the cactus keeps its
    // original clip.
    return game.Choose<std::string_view>("", "Black", std::nullopt, "_5", "_6");
}

Pelmora2D::Visual::NodePtr ForegroundArt::CreateKaktusView(const IPlayScreen& game,
                                                           const std::string& viewType) {
    const std::string_view suffix = KaktusSuffix(game);
    // No variant: the caller gets null and leaves the existing clip in place.
    if (suffix.empty()) {
        return nullptr;
    }
    return ClipCatalog::Create(viewType + std::string(suffix));
}

Pelmora2D::Effects::Easing::CosChanger ForegroundArt::CreateAlphaChanger(const Hashtable& item) {
    // The keys are read in this order, and the first missing one throws from GetFloat.
    const float from = item.GetFloat("minimumAlpha");
    const float to = item.GetFloat("maximumAlpha");
    const float speed = item.GetFloat("alphaStep");
    return Pelmora2D::Effects::Easing::CosChanger(from, to, speed);
}

void ForegroundArt::UpdateAlpha(Pelmora2D::Effects::Easing::CosChanger& changer,
                                Pelmora2D::Visual::Node& view, float dt) {
    // The configured bounds may lie outside 0..1, so the value is clamped before it becomes the
    // opacity.
    view.SetOpacityFloat(std::clamp(changer.Update(dt), 0.0f, 1.0f));
}

}  // namespace Velvane::Content::Effects
