#include "gameplay/level/CircleProcessor.h"

#include <box2d/b2_circle_shape.h>

#include "content/level/Hashtable.h"
#include "gameplay/level/ItemValues.h"

namespace Velvane::Gameplay {

std::unique_ptr<b2Shape> CircleProcessor::CreateShape(const Content::Hashtable& item) const {
    auto circle = std::make_unique<b2CircleShape>();
    circle->m_radius = item.GetFloat("radius");
    const Pelmora2D::Vector2 centre = ItemValues::GetVector(item, "position");
    circle->m_p.Set(centre.X, centre.Y);
    return circle;
}

}  // namespace Velvane::Gameplay
