/*
 * Builds the single convex polygon shape of a polygon item from its "vertices" list, checking
 * count and area first so that bad level data becomes an exception naming the item.
 */
#include "gameplay/level/PolygonProcessor.h"

#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_settings.h>

#include <optional>
#include <string>
#include <vector>

#include "content/level/Hashtable.h"
#include "content/level/List.h"
#include "engine/util/Exceptions.h"
#include "gameplay/level/ItemValues.h"
#include "gameplay/physics/detail/PhysicsDoor.h"

namespace Velvane::Gameplay {

std::unique_ptr<b2Shape> PolygonProcessor::CreateShape(const Content::Hashtable& item,
                                                       const std::string& owner) const {
    std::vector<b2Vec2> points;
    for (const Content::Value& value : *ItemValues::GetList(item, "vertices")) {
        const Pelmora2D::Vector2* point = value.Point();
        if (point == nullptr) {
            throw Pelmora2D::InvalidCastException("A polygon vertex is a " + value.TypeName() +
                                                  ", not a FlashPoint.");
        }
        points.emplace_back(point->X, point->Y);
    }
    // The count is checked before the polygon is built; two vertices, for example, give "... has 2
    // vertices; 3 to b2_maxPolygonVertices are allowed."
    if (points.size() < 3 || points.size() > static_cast<std::size_t>(b2_maxPolygonVertices)) {
        throw Pelmora2D::InvalidDataException(owner + " has " + std::to_string(points.size()) +
                                              " vertices; 3 to " + std::to_string(b2_maxPolygonVertices) +
                                              " are allowed.");
    }
    // MakePolygon gives no value for an outline it cannot use, and that case is reported instead
    // of reaching Box2D; the skin is PolygonRadius.
    std::optional<b2PolygonShape> polygon = detail::PhysicsDoor::MakePolygon(points, PolygonRadius);
    if (!polygon) {
        throw Pelmora2D::InvalidDataException(
            owner + " has vertices that enclose no area, or too little for the physics engine.");
    }
    // The checked shape is copied to the heap, so the caller owns it.
    return std::make_unique<b2PolygonShape>(*polygon);
}

}  // namespace Velvane::Gameplay
