#pragma once

#include <memory>
#include <string>

#include "engine/visual/Sprite.h"

namespace Pelmora2D::Visual {

// A sprite that takes touches: clickable from its making, so while it is on stage the game's
// clickable-sprite listener offers it the touches that begin inside it, at its clickable priority,
// and delivers their moves, outs and ends (TouchBeginEvent, TouchOutEvent, TouchEndEvent).
class TouchSprite : public Sprite {
public:
    explicit TouchSprite(std::shared_ptr<SpriteData> data) : Sprite(std::move(data)) {}
    explicit TouchSprite(const std::string& name) : Sprite(name) {}

protected:
    void Initialize() override;
};

}  // namespace Pelmora2D::Visual
