#pragma once

#include <memory>
#include <string>

#include "screens/menu/ChapterItem.h"

namespace Velvane::Screens {

class RotatingSprite;

// The third chapter's planet: turning gears in front of and behind it, a pulsing light, a turning
// cross, two spiked wheels and a swinging stick.
class Chapter3 : public ChapterItem {
public:
    using ChapterItem::ChapterItem;

protected:
    void CreateSprites() override;

private:
    // A gear in the holder, turned by the planet.
    std::shared_ptr<RotatingSprite> AddShesterna(const std::string& art, float degreesPerSecond,
                                                 Pelmora2D::Vector2 position);
};

}  // namespace Velvane::Screens
