#pragma once

#include <memory>

#include "screens/menu/ChapterItem.h"

namespace Pelmora2D::Visual {
class Sprite;
}

namespace Velvane::Gameplay {
class PlanetEye;
}

namespace Velvane::Screens {

class PlanetSnotContainer;

// The first chapter's planet: five tentacles with flower heads round it, the rose in a pulsing
// light, the planet's eye and three spiked wheels.
class Chapter1 : public ChapterItem {
public:
    using ChapterItem::ChapterItem;

    // Also lets the eye play its random animations only exactly in front.
    void SetDepth(float value) override;

    const std::shared_ptr<Gameplay::PlanetEye>& Eye() const noexcept { return eye_; }
    const std::shared_ptr<Pelmora2D::Visual::Sprite>& Foreground() const noexcept { return foreground_; }

protected:
    void CreateSprites() override;

private:
    std::shared_ptr<PlanetSnotContainer> CreateSnotRotationScale(Pelmora2D::Vector2 position, float degrees,
                                                                 float scale);

    std::shared_ptr<Pelmora2D::Visual::Sprite> foreground_;
    std::shared_ptr<Gameplay::PlanetEye> eye_;
};

}  // namespace Velvane::Screens
