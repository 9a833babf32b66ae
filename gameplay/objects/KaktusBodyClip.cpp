#include "gameplay/objects/KaktusBodyClip.h"

#include "engine/visual/Sprite.h"
#include "gameplay/level/VelvaneLevelBuilder.h"

namespace Velvane::Gameplay {

KaktusBodyClip::KaktusBodyClip(VelvaneLevelBuilder& builder, BodyHandle body,
                               std::shared_ptr<Pelmora2D::Visual::Sprite> clip,
                               std::shared_ptr<Content::Hashtable> config)
    : VelvaneBodyClip(builder, std::move(body), std::move(clip), std::move(config)) {}

}  // namespace Velvane::Gameplay
