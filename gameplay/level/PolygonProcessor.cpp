#include "gameplay/level/PolygonProcessor.h"

#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_settings.h>

#include <string>
#include <vector>

#include "content/level/Hashtable.h"
#include "content/level/List.h"
#include "engine/util/Exceptions.h"
#include "gameplay/level/ItemValues.h"

namespace Velvane::Gameplay {

namespace {

// Whether the engine can make a hull of the points: at least three points apart by more than its
// welding distance, not all on one line. It aborts the process on such input otherwise.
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
    for (std::size_t i = 2; i < distinct.size(); ++i) {
        if (b2Abs(b2Cross(distinct[1] - distinct[0], distinct[i] - distinct[0])) > b2_epsilon) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::unique_ptr<b2Shape> PolygonProcessor::CreateShape(const Content::Hashtable& item) const {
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
        throw Pelmora2D::InvalidDataException("A polygon item has " + std::to_string(points.size()) +
                                              " vertices; 3 to " + std::to_string(b2_maxPolygonVertices) +
                                              " are allowed.");
    }
    if (!HasArea(points)) {
        throw Pelmora2D::InvalidDataException("A polygon item's vertices enclose no area.");
    }
    auto polygon = std::make_unique<b2PolygonShape>();
    polygon->Set(points.data(), static_cast<int32>(points.size()));
    polygon->m_radius = PolygonRadius;
    return polygon;
}

}  // namespace Velvane::Gameplay
