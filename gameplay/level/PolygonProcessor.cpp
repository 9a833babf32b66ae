#include "gameplay/level/PolygonProcessor.h"

#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_settings.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/level/Hashtable.h"
#include "content/level/List.h"
#include "engine/util/Exceptions.h"
#include "gameplay/level/ItemValues.h"

namespace Velvane::Gameplay {

namespace {

// Whether Box2D can make a polygon of the points without aborting. It welds points closer than
// half its slop, wraps the rest in a hull and asserts that the hull's area, summed in single
// precision from its first vertex, is above its epsilon. The largest triangle of the welded points,
// taken in double precision, is a lower bound of the hull's area. It must clear twice the epsilon
// plus the rounding of Box2D's sum, which grows with the square of the polygon's size: a long
// sliver, however it lies, is refused while it is still too thin for single precision.
bool HasArea(const std::vector<b2Vec2>& points) {
    constexpr float kWeld = 0.5f * b2_linearSlop;
    std::vector<b2Vec2> distinct;
    for (const b2Vec2& point : points) {
        bool near = false;
        for (const b2Vec2& kept : distinct) {
            near = near || b2DistanceSquared(point, kept) < kWeld * kWeld;
        }
        if (!near) {
            distinct.push_back(point);
        }
    }
    double largest = 0;
    double size = 0;  // the largest squared distance between two points, m^2
    for (std::size_t i = 0; i < distinct.size(); ++i) {
        for (std::size_t j = i + 1; j < distinct.size(); ++j) {
            const double ux = static_cast<double>(distinct[j].x) - distinct[i].x;
            const double uy = static_cast<double>(distinct[j].y) - distinct[i].y;
            size = std::max(size, ux * ux + uy * uy);
            for (std::size_t k = j + 1; k < distinct.size(); ++k) {
                const double vx = static_cast<double>(distinct[k].x) - distinct[i].x;
                const double vy = static_cast<double>(distinct[k].y) - distinct[i].y;
                largest = std::max(largest, std::abs(ux * vy - uy * vx) / 2);
            }
        }
    }
    return largest > b2_epsilon * (2 + 32 * size);
}

}  // namespace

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
    if (points.size() < 3 || points.size() > static_cast<std::size_t>(b2_maxPolygonVertices)) {
        throw Pelmora2D::InvalidDataException(owner + " has " + std::to_string(points.size()) +
                                              " vertices; 3 to " + std::to_string(b2_maxPolygonVertices) +
                                              " are allowed.");
    }
    if (!HasArea(points)) {
        throw Pelmora2D::InvalidDataException(
            owner + " has vertices that enclose no area, or too little for the physics engine.");
    }
    auto polygon = std::make_unique<b2PolygonShape>();
    polygon->Set(points.data(), static_cast<int32>(points.size()));
    polygon->m_radius = PolygonRadius;
    return polygon;
}

}  // namespace Velvane::Gameplay
