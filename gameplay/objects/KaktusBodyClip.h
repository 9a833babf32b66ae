#pragma once

#include "gameplay/VelvaneBodyClip.h"

namespace Pelmora2D::Visual {
class Sprite;
}

namespace Velvane::Gameplay {

// A cactus on a body: nothing of its own beyond its picture, which must be a sprite. The look of
// chapter indices 6 and 4 and the black look show their own variant of it; it stands behind the
// level's other objects.
class KaktusBodyClip : public VelvaneBodyClip {
public:
    static constexpr int ViewLayer = -2;

    KaktusBodyClip(VelvaneLevelBuilder& builder, BodyHandle body,
                   std::shared_ptr<Pelmora2D::Visual::Sprite> clip,
                   std::shared_ptr<Content::Hashtable> config);
};

}  // namespace Velvane::Gameplay
