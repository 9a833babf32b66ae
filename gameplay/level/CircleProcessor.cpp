/*
 * Makes a Box2D circle from a shape bag: its "radius" as the radius and its "position" as the
 * centre within the body.
 */
#include "gameplay/level/CircleProcessor.h"

#include <box2d/b2_circle_shape.h>

#include "content/level/Hashtable.h"
#include "engine/util/Exceptions.h"
#include "engine/util/Numbers.h"
#include "gameplay/level/ItemValues.h"

namespace Velvane::Gameplay {

std::unique_ptr<b2Shape> CircleProcessor::CreateShape(const Content::Hashtable& item,
                                                      const std::string& owner) const {
    const float radius = item.GetFloat("radius");
    // Written as !(radius > 0) so a NaN radius fails along with zero and negatives: 0, -1 and NaN
    // throw, 0.5 passes.
    if (!(radius > 0)) {
        throw Pelmora2D::InvalidDataException(owner + " has a radius of " +
                                              Pelmora2D::Numbers::FormatFloat(radius) +
                                              "; a radius must be above 0.");
    }
    const Pelmora2D::Vector2 centre = ItemValues::GetVector(item, "position");
    auto circle = std::make_unique<b2CircleShape>();
    circle->m_radius = radius;
    // The centre is the circle's local offset m_p, so a position of (2, 0) places the circle 2
    // units from the body's origin.
    circle->m_p.Set(centre.X, centre.Y);
    return circle;
}

}  // namespace Velvane::Gameplay
