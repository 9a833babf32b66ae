#pragma once

#include <string>

#include "engine/visual/Sprite.h"

namespace Velvane::Screens {

// Star-requirement plate on a locked planet: it swings in from a quarter turn
// back when opened and out a quarter turn forward when closed, in 0.2 s.
class Tablo : public Pelmora2D::Visual::Sprite {
public:
    static constexpr float SwingSeconds = 0.2f;

    using Sprite::Sprite;

    bool Open() const noexcept { return open_; }
    void SetOpen(bool value);

private:
    bool open_ = false;
};

}  // namespace Velvane::Screens
