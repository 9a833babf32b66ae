/*
 * Lengthens the variable rope: the config bag's "variableSize", converted to metres, is added to
 * the straight distance before the metrics are computed, while the parts stay on the start-to-end
 * line.
 */
#include "gameplay/objects/ropes/VariableSnotProcessor.h"

#include "content/level/Hashtable.h"
#include "gameplay/level/ItemValues.h"
#include "gameplay/physics/Box2DConfig.h"

namespace Velvane::Gameplay {

RopeMetricsWithCoords VariableSnotProcessor::GetRopeMetricsEndItem(Pelmora2D::Vector2 start,
                                                                   Pelmora2D::Vector2 end,
                                                                   const Content::Hashtable& item) const {
    const float extra = ItemValues::GetBag(item, "config")->GetFloat("variableSize");
    // For example, a 2 m distance plus an extra worth 0.5 m gives metrics for 2.5 m, while Step
    // still divides the 2 m line.
    const float length = Pelmora2D::Vector2::Distance(start, end) + Box2DConfig::ToMetres(extra);
    return MetricsOfLength(length, MinParts, start, end);
}

}  // namespace Velvane::Gameplay
