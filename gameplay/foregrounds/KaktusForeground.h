#pragma once

#include <optional>
#include <string>

#include "gameplay/foregrounds/ForegroundBase.h"

namespace Pelmora2D::Visual {
class Sprite;
}

namespace Velvane::Gameplay {

// Foreground sprite with per-look art: chapter index 6 uses suffix "_6", chapter index 4 uses "_5",
// and the black look uses "Black". The variant sprite replaces the original view, keeping its scale,
// position, rotation and parent, on layer -2 of the level layer.
class KaktusForeground : public ForegroundBase {
public:
    KaktusForeground(VelvaneLevelBuilder& builder, std::shared_ptr<Pelmora2D::Visual::Sprite> clip,
                     std::shared_ptr<Content::Hashtable> config);

    // The art suffix of the play screen's look, none in the default looks.
    static std::optional<std::string> VariantSuffix(int chapterIndex, bool black);

    static constexpr int VariantLayer = -2;
};

}  // namespace Velvane::Gameplay
