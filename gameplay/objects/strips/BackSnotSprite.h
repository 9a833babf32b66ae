#pragma once

#include "gameplay/objects/strips/SnotSprite.h"

namespace Velvane::Gameplay {

// The background tentacle's band: the plain band, which its clip widens and greys.
class BackSnotSprite : public SnotSprite {
public:
    using SnotSprite::SnotSprite;
};

}  // namespace Velvane::Gameplay
