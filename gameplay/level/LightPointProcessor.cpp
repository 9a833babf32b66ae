/*
 * Hands the item's position to the game's SetLightPoint and returns an empty object, so no clip
 * follows; the builder must be a VelvaneLevelBuilder.
 */
#include "gameplay/level/LightPointProcessor.h"

#include "gameplay/level/ItemValues.h"
#include "gameplay/level/VelvaneLevelBuilder.h"
#include "gameplay/screen/VelvaneGame.h"

namespace Velvane::Gameplay {

PhysicsObject LightPointProcessor::ProcessItem(Content::Hashtable& item) {
    static_cast<VelvaneLevelBuilder&>(Builder()).Game().SetLightPoint(ItemValues::GetVector(item, "position"));
    return {};
}

}  // namespace Velvane::Gameplay
