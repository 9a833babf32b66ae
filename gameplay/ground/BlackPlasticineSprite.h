#pragma once

#include "gameplay/ground/PlasticineSprite.h"

namespace Velvane::Gameplay {

// The interior of the black look's ground; drawn as the plain one.
class BlackPlasticineSprite final : public PlasticineSprite {};

}  // namespace Velvane::Gameplay
