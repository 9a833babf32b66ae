/*
 * Adds the game's level builder and play screen to BodyClip, and a touch distance for touch
 * routing.
 */
#include "gameplay/VelvaneBodyClip.h"

#include "gameplay/level/VelvaneLevelBuilder.h"
#include "gameplay/screen/VelvaneGame.h"

namespace Velvane::Gameplay {

VelvaneBodyClip::VelvaneBodyClip(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                                 std::shared_ptr<Content::Hashtable> config)
    : BodyClip(builder, std::move(body), std::move(clip), std::move(config)),
      levelBuilder_(VelvaneLevelBuilder::Of(builder)),
      game_(levelBuilder_.Game()) {}

float VelvaneBodyClip::TouchDistance(Pelmora2D::Vector2 point) {
    // Straight-line distance in metres: a body at (3, 4) and a point at (0, 0) are 5 apart.
    return (PositionVec() - point).Length();
}

}  // namespace Velvane::Gameplay
