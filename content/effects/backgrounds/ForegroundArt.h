#pragma once

#include <string>
#include <string_view>

#include "engine/effects/easing/CosChanger.h"
#include "engine/visual/Node.h"

namespace Velvane::Content {
class Hashtable;
}

namespace Velvane::Content::Effects {

class IPlayScreen;

// The art of the level's foregrounds (level objects without a body in front of the level): the
// cactus's variant for the level's look and the opacity pulse of a pulsing foreground.
class ForegroundArt {
public:
    // Where a replaced cactus view goes in the level layer.
    static constexpr int KaktusLayer = -2;

    ForegroundArt() = delete;

    // Cactus art variant: "_6" for chapter index 6, "_5" for chapter index 4, "Black" for the black
    // look; empty otherwise, which also covers the white look.
    static std::string_view KaktusSuffix(const IPlayScreen& game);
    // The node of viewType + the suffix from the clip catalog, or none when the look has no suffix
    // and the cactus keeps the clip it was built with. Its owner puts the node in place of that clip
    // (scale, position, rotation, parent and layer) and then moves it to KaktusLayer.
    static Pelmora2D::Visual::NodePtr CreateKaktusView(const IPlayScreen& game, const std::string& viewType);

    // The pulse of a foreground item: from its "minimumAlpha" (at phase 0) to its "maximumAlpha"
    // (at phase pi) at "alphaStep" radians per second, from a random start phase; a missing key is
    // the property bag's KeyNotFoundException.
    static Pelmora2D::Effects::Easing::CosChanger CreateAlphaChanger(const Hashtable& item);
    // Advances the pulse by dt and gives its value, clamped to 0..1, to the view as its opacity.
    static void UpdateAlpha(Pelmora2D::Effects::Easing::CosChanger& changer, Pelmora2D::Visual::Node& view,
                            float dt);
};

}  // namespace Velvane::Content::Effects
