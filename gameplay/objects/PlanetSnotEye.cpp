/*
 * Uses the common monster eye and eyeball sprites for the tentacle-tip eye; unlike PlanetEye, the
 * eyeball keeps its default scale.
 */
#include "gameplay/objects/PlanetSnotEye.h"

#include <string>

#include "engine/visual/Sprite.h"

namespace Velvane::Gameplay {

using Pelmora2D::Visual::Node;
using Pelmora2D::Visual::Sprite;

void PlanetSnotEye::CreateDefaultView() {
    defaultEye_ = Node::Create<Sprite>(std::string("common/McEyeMonster"));
    defaultEyeBall_ = Node::Create<Sprite>(std::string("common/McEyeBallMonster"));
}

}  // namespace Velvane::Gameplay
