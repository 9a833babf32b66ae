#pragma once

#include "gameplay/IBodyClip.h"

namespace Velvane::Gameplay {

// A body springs may launch (the hero, the balloon); springs only test for it.
class ILaunchable : public virtual IBodyClip {};

}  // namespace Velvane::Gameplay
