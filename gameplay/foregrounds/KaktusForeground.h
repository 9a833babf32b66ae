#pragma once

#include <optional>
#include <string>

#include "gameplay/foregrounds/ForegroundBase.h"

namespace Pelmora2D::Visual {
class Sprite;
}

namespace Velvane::Gameplay {

// A foreground sprite that takes the chapter look's variant of its art: "_6" in chapter index 6,
// "_5" in chapter index 4, "Black" in the black look. The variant replaces the view (same scale,
// position, rotation and parent) at layer -2 of the level layer.
class KaktusForeground : public ForegroundBase {
public:
    KaktusForeground(VelvaneLevelBuilder& builder, std::shared_ptr<Pelmora2D::Visual::Sprite> clip,
                     std::shared_ptr<Content::Hashtable> config);

    // The art suffix of the play screen's look, none in the default looks.
    static std::optional<std::string> VariantSuffix(int chapterIndex, bool black);

    static constexpr int VariantLayer = -2;
};

}  // namespace Velvane::Gameplay
