#pragma once

#include "gameplay/VelvaneBodyClip.h"

namespace Pelmora2D::Visual {
class Sprite;
}

namespace Velvane::Gameplay {

// A cactus on a body: nothing of its own beyond its picture, which must be a sprite.
class KaktusBodyClip : public VelvaneBodyClip {
public:
    KaktusBodyClip(VelvaneLevelBuilder& builder, BodyHandle body,
                   std::shared_ptr<Pelmora2D::Visual::Sprite> clip,
                   std::shared_ptr<Content::Hashtable> config);
};

}  // namespace Velvane::Gameplay
