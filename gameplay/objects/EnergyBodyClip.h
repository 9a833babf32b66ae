#pragma once

#include "gameplay/VelvaneBodyClip.h"

namespace Velvane::Gameplay {

// A light pickup. For now the least of it: the class that rope building recognises (a rope never
// hangs from a pickup); its collecting, glow and satellites come with the pickups themselves.
class EnergyBodyClip : public VelvaneBodyClip {
public:
    using VelvaneBodyClip::VelvaneBodyClip;
};

}  // namespace Velvane::Gameplay
