#include "gameplay/objects/DragableBodyClip.h"

#include "engine/util/VectorUtil.h"
#include "gameplay/physics/Box2DConfig.h"

namespace Velvane::Gameplay {

Pelmora2D::Vector2 DragableBodyClip::SnotPosition() const {
    const Pelmora2D::Vector2 offset(0.0f, Box2DConfig::ToMetres(SnotOffsetDesignUnits));
    return Body().GetWorldPoint(Pelmora2D::VectorUtil::Rotate(offset, InitialBodyAngle()));
}

}  // namespace Velvane::Gameplay
