#pragma once

#include "engine/util/Vector.h"

namespace Velvane::Content::Effects {

// The design screen the ambient falls cover, view units with y up: the 800 x 480 device screen at
// the device scale 0.75 (the screen configuration's screen size).
inline constexpr Pelmora2D::Vector2 DesignScreenSize{800.0f / 0.75f, 480.0f / 0.75f};

}  // namespace Velvane::Content::Effects
