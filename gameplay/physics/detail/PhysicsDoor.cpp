#include "gameplay/physics/detail/PhysicsDoor.h"

#include <box2d/b2_chain_shape.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_common.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_settings.h>

#include <algorithm>
#include <cfloat>
#include <vector>

#include "engine/util/Numbers.h"
#include "gameplay/physics/FarseerUtil.h"

namespace Velvane::Gameplay::detail::PhysicsDoor {

std::string Text(float value) {
    return Pelmora2D::Numbers::FormatFloat(value);
}

std::string Text(b2Vec2 value) {
    return "(" + Text(value.x) + ", " + Text(value.y) + ")";
}

std::string SettingFault(float value, float most) {
    if (FiniteNonNegative(value) && value <= most) {
        return {};
    }
    if (std::isinf(most)) {
        return Text(value) + ", which is not a finite number of at least 0";
    }
    return Text(value) + ", which is not a finite number from 0 to " + Text(most);
}

namespace {

// The area of a polygon's vertices in order (m^2), summed in double from the first vertex.
double AreaOf(const b2Vec2* vertices, int count) {
    double area = 0;
    for (int i = 1; i + 1 < count; ++i) {
        const double ux = static_cast<double>(vertices[i].x) - vertices[0].x;
        const double uy = static_cast<double>(vertices[i].y) - vertices[0].y;
        const double vx = static_cast<double>(vertices[i + 1].x) - vertices[0].x;
        const double vy = static_cast<double>(vertices[i + 1].y) - vertices[0].y;
        area += 0.5 * (ux * vy - uy * vx);
    }
    return area;
}

std::string SkinFault(float radius) {
    if (!FiniteNonNegative(radius)) {
        return "a skin radius of " + Text(radius) + ", which is not a finite length of at least 0";
    }
    return {};
}

std::string PolygonFault(const b2PolygonShape& polygon) {
    const int count = polygon.m_count;
    if (count < 3 || count > b2_maxPolygonVertices) {
        return "a polygon of " + std::to_string(count) + " vertices, which is not 3 to " +
               std::to_string(b2_maxPolygonVertices);
    }
    for (int i = 0; i < count; ++i) {
        if (!Finite(polygon.m_vertices[i]) || !Finite(polygon.m_normals[i])) {
            return "a polygon vertex " + Text(polygon.m_vertices[i]) + ", which is not a finite point";
        }
        const b2Vec2 edge = polygon.m_vertices[i + 1 < count ? i + 1 : 0] - polygon.m_vertices[i];
        if (!(edge.LengthSquared() > b2_epsilon * b2_epsilon)) {
            return "a polygon edge " + Text(edge.Length()) + " m long, which is too short for the physics engine";
        }
    }
    const double area = AreaOf(polygon.m_vertices, count);
    if (!(area > b2_epsilon) || !Finite(polygon.m_centroid)) {
        return "a polygon of area " + Pelmora2D::Numbers::FormatDouble(area) +
               " m^2, which is too small for the physics engine";
    }
    return SkinFault(polygon.m_radius);
}

}  // namespace

std::string ShapeFault(const b2Shape& shape) {
    switch (shape.GetType()) {
        case b2Shape::e_circle: {
            const auto& circle = static_cast<const b2CircleShape&>(shape);
            if (!Finite(circle.m_p)) {
                return "a circle centred at " + Text(circle.m_p) + ", which is not a finite point";
            }
            if (!(Finite(circle.m_radius) && circle.m_radius > 0.0f)) {
                return "a circle of radius " + Text(circle.m_radius) + ", which is not a finite length above 0";
            }
            return {};
        }
        case b2Shape::e_polygon:
            return PolygonFault(static_cast<const b2PolygonShape&>(shape));
        case b2Shape::e_edge: {
            const auto& edge = static_cast<const b2EdgeShape&>(shape);
            for (const b2Vec2& point : {edge.m_vertex0, edge.m_vertex1, edge.m_vertex2, edge.m_vertex3}) {
                if (!Finite(point)) {
                    return "an edge through " + Text(point) + ", which is not a finite point";
                }
            }
            if (!(b2DistanceSquared(edge.m_vertex1, edge.m_vertex2) > b2_epsilon * b2_epsilon)) {
                return "an edge " + Text(b2Distance(edge.m_vertex1, edge.m_vertex2)) +
                       " m long, which is too short for the physics engine";
            }
            return SkinFault(edge.m_radius);
        }
        case b2Shape::e_chain: {
            const auto& chain = static_cast<const b2ChainShape&>(shape);
            for (int i = 0; i < chain.m_count; ++i) {
                if (!Finite(chain.m_vertices[i])) {
                    return "a chain through " + Text(chain.m_vertices[i]) + ", which is not a finite point";
                }
            }
            return SkinFault(chain.m_radius);
        }
        case b2Shape::e_typeCount:
            break;
    }
    return "a shape of no kind the physics engine knows";
}

std::optional<b2PolygonShape> MakePolygon(std::span<const b2Vec2> points, float radius) {
    if (points.size() < 3 || points.size() > static_cast<std::size_t>(b2_maxPolygonVertices) ||
        !FiniteNonNegative(radius)) {
        return std::nullopt;
    }
    // Box2D welds points closer than half its slop, wraps the rest in a hull and asserts that the
    // hull's area, summed in single precision from its first vertex, is above its epsilon. The
    // largest triangle of the welded points, taken in double precision, is a lower bound of the
    // hull's area. It must clear twice the epsilon plus the rounding of Box2D's sum, which grows
    // with the square of the polygon's size: a long sliver, however it lies, is refused while it is
    // still too thin for single precision. Welded points are at least half the slop apart, so no
    // edge of the hull is shorter than Box2D allows.
    constexpr float kWeld = 0.5f * b2_linearSlop;
    std::vector<b2Vec2> distinct;
    distinct.reserve(points.size());
    for (const b2Vec2& point : points) {
        if (!Finite(point)) {
            return std::nullopt;
        }
        const bool near = std::any_of(distinct.begin(), distinct.end(), [&point](const b2Vec2& kept) {
            return b2DistanceSquared(point, kept) < kWeld * kWeld;
        });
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
    if (!(largest > b2_epsilon * (2 + 32 * size))) {
        return std::nullopt;
    }
    b2PolygonShape polygon;
    polygon.Set(points.data(), static_cast<int32>(points.size()));
    polygon.m_radius = radius;
    return polygon;
}

void MassSum::Add(const b2Shape& shape, double density) noexcept {
    const FarseerUtil::ShapeMass part = FarseerUtil::MassOf(shape);
    const double mass = density * part.Mass;
    Mass += mass;
    MomentX += mass * part.CentreX;
    MomentY += mass * part.CentreY;
    Inertia += density * part.Inertia;
    LeastDensity = std::min(LeastDensity, density);
    ++Shapes;
}

bool MassHolds(const MassSum& sum, bool fixedRotation) noexcept {
    if (sum.Mass == 0 && sum.Inertia == 0) {
        return true;
    }
    const double least = FarseerUtil::LeastMass * sum.LeastDensity;
    // Box2D sums in single precision: a mass or inertia past the largest float is infinite there.
    if (!(sum.Mass >= least) || !(sum.Mass <= FLT_MAX) || !(sum.Inertia <= FLT_MAX)) {
        return false;
    }
    if (fixedRotation) {
        return true;
    }
    const double cx = sum.MomentX / sum.Mass;
    const double cy = sum.MomentY / sum.Mass;
    const double centred = sum.Inertia - sum.Mass * (cx * cx + cy * cy);
    return centred >= least &&
           FarseerUtil::CentredInertiaHolds(sum.Mass, cx, cy, sum.Inertia, sum.Shapes);
}

}  // namespace Velvane::Gameplay::detail::PhysicsDoor
