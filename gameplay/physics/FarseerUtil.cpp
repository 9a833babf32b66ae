/*
 * Implements the physics helpers on top of the body, fixture and world handles. It predicts
 * whether Box2D accepts a set of shapes as a dynamic body, changes every fixture of a body at
 * once, creates bodies and joints, answers point and box queries, and moves bodies kinematically.
 * MassOf follows Box2D's mass formulas in double precision, and MassHolds tests the sum of them.
 * Every point query runs through the box Query, which gathers fixtures with AABBQuery.
 */
#include "gameplay/physics/FarseerUtil.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <numbers>
#include <optional>
#include <string>

#include "engine/util/Exceptions.h"
#include "gameplay/physics/AABBQuery.h"
#include "gameplay/physics/Box2DConfig.h"
#include "gameplay/physics/detail/Box2DVectors.h"
#include "gameplay/physics/detail/PhysicsDoor.h"

namespace Velvane::Gameplay {

using detail::ToB2;
using Pelmora2D::Vector2;

FarseerUtil::ShapeMass FarseerUtil::MassOf(const b2Shape& shape) noexcept {
    ShapeMass result;
    if (shape.GetType() == b2Shape::e_circle) {
        const auto& circle = static_cast<const b2CircleShape&>(shape);
        const double r = circle.m_radius;
        const double x = circle.m_p.x;
        const double y = circle.m_p.y;
        // The density is 1, so the mass equals the area. For example, a circle of radius 1 m at
        // (2, 0) gives mass pi, centre (2, 0) and inertia pi * (0.5 + 4), about 14.14.
        result.Mass = std::numbers::pi * r * r;
        result.CentreX = x;
        result.CentreY = y;
        result.Inertia = result.Mass * (0.5 * r * r + x * x + y * y);
        return result;
    }
    if (shape.GetType() != b2Shape::e_polygon) {
        return result;
    }
    // Box2D's sums over the triangle fan from the first vertex, in double.
    const auto& polygon = static_cast<const b2PolygonShape&>(shape);
    const int count = polygon.m_count;
    // Vertices are taken relative to the first one, which keeps the terms small when the polygon
    // lies far from the origin.
    const double sx = polygon.m_vertices[0].x;
    const double sy = polygon.m_vertices[0].y;
    double area = 0;
    double cx = 0;
    double cy = 0;
    double inertia = 0;
    for (int i = 0; i < count; ++i) {
        const b2Vec2& a = polygon.m_vertices[i];
        const b2Vec2& b = polygon.m_vertices[i + 1 < count ? i + 1 : 0];
        const double ex1 = a.x - sx;
        const double ey1 = a.y - sy;
        const double ex2 = b.x - sx;
        const double ey2 = b.y - sy;
        // This is twice the signed area of the triangle (first vertex, a, b), positive when the
        // vertices run counter-clockwise.
        const double d = ex1 * ey2 - ey1 * ex2;
        const double triangle = 0.5 * d;
        area += triangle;
        cx += triangle * (ex1 + ex2) / 3.0;
        cy += triangle * (ey1 + ey2) / 3.0;
        const double intx2 = ex1 * ex1 + ex2 * ex1 + ex2 * ex2;
        const double inty2 = ey1 * ey1 + ey2 * ey1 + ey2 * ey2;
        inertia += (0.25 / 3.0 * d) * (intx2 + inty2);
    }
    // A zero, negative (clockwise) or NaN area returns all zeros, as for a shape without area.
    if (!(area > 0)) {
        return result;
    }
    cx /= area;
    cy /= area;
    // The centre is shifted back from the reference vertex into body coordinates.
    result.Mass = area;
    result.CentreX = cx + sx;
    result.CentreY = cy + sy;
    // About the reference vertex, then about the body's origin.
    result.Inertia = inertia + area * (result.CentreX * result.CentreX + result.CentreY * result.CentreY -
                                       (cx * cx + cy * cy));
    // For example, the unit square (0,0), (1,0), (1,1), (0,1) gives mass 1, centre (0.5, 0.5) and
    // inertia 2/3 about the origin.
    return result;
}

bool FarseerUtil::MassHolds(std::span<const b2Shape* const> shapes, bool fixedRotation) noexcept {
    detail::PhysicsDoor::MassSum sum;
    for (const b2Shape* shape : shapes) {
        sum.Add(*shape);
    }
    // Shapes without area give no mass at all, which Box2D would replace by 1 kg: a body the level
    // means to move has some.
    return sum.Mass > 0 && detail::PhysicsDoor::MassHolds(sum, fixedRotation);
}

bool FarseerUtil::MassHolds(const BodyHandle& body, const b2Shape* joining, bool fixedRotation) {
    std::vector<const b2Shape*> shapes;
    for (const FixtureHandle& fixture : body.Fixtures()) {
        // Fixtures with zero density add no mass, and fixtures without a shape have nothing to
        // add, so both are left out.
        if (fixture.Density() != 0 && fixture.Shape() != nullptr) {
            shapes.push_back(fixture.Shape());
        }
    }
    // The joining shape lets a caller test a fixture before creating it, so a shape that would
    // trip Box2D's mass assertion can be refused first.
    if (joining != nullptr) {
        shapes.push_back(joining);
    }
    return MassHolds(shapes, fixedRotation);
}

void FarseerUtil::SetDensity(const BodyHandle& body, float density) {
    for (const FixtureHandle& fixture : body.Fixtures()) {
        fixture.SetDensity(density);
    }
    // Changing fixture densities does not update the body's mass, so ResetMassData runs once after
    // the loop.
    body.ResetMassData();
}

void FarseerUtil::SetGroupIndex(const BodyHandle& body, std::int16_t group) {
    for (const FixtureHandle& fixture : body.Fixtures()) {
        b2Filter filter = fixture.FilterData();
        // Only filters that differ are set, because setting a filter makes Box2D filter the
        // fixture's contacts anew.
        if (filter.groupIndex != group) {
            filter.groupIndex = group;
            fixture.SetFilterData(filter);
        }
    }
}

void FarseerUtil::SetSensor(const BodyHandle& body, bool sensor) {
    for (const FixtureHandle& fixture : body.Fixtures()) {
        // The wake sits inside the loop, so a body with no fixtures is left as it was.
        body.SetAwake(true);
        fixture.SetSensor(sensor);
    }
}

DistanceJointHandle FarseerUtil::CreateDistanceJoint(PhysicsWorld& world, const BodyHandle& bodyA,
                                                     const BodyHandle& bodyB, float frequency,
                                                     float dampingRatio, bool collideConnected) {
    DistanceJointSetup setup;
    // Both world anchors are the body positions, so both local anchors are (0, 0) and the rest
    // length is the distance between the origins.
    setup.Initialize(bodyA, bodyB, bodyA.Position(), bodyB.Position());
    setup.FrequencyHz = frequency;
    setup.DampingRatio = dampingRatio;
    setup.CollideConnected = collideConnected;
    return world.CreateDistanceJoint(setup);
}

bool FarseerUtil::IsTouching(const BodyHandle& body, const BodyHandle& other) {
    bool touching = false;
    body.ForEachContact([&](PhysicsContact& contact) {
        // Once a match is found, the remaining contacts are skipped, though the callback still
        // runs for each of them.
        if (!touching && contact.IsTouching()) {
            touching = contact.OtherBody(body) == other;
        }
    });
    return touching;
}

bool FarseerUtil::IsSensor(const BodyHandle& body) {
    for (const FixtureHandle& fixture : body.Fixtures()) {
        if (!fixture.IsSensor()) {
            return false;
        }
    }
    return true;
}

BodyHandle FarseerUtil::CreateBox(PhysicsWorld& world, Vector2 position, std::span<const Vector2> vertices,
                                  bool sensor, float density, bool dynamic) {
    std::vector<b2Vec2> points;
    points.reserve(vertices.size());
    for (Vector2 vertex : vertices) {
        points.push_back(ToB2(vertex));
    }
    // An empty optional means the points enclose no area, or too little for the 0.01 m polygon
    // radius.
    const std::optional<b2PolygonShape> shape = detail::PhysicsDoor::MakePolygon(points, 0.01f);
    if (!shape) {
        world.Refuse(nullptr, "a polygon of " + std::to_string(points.size()) +
                                  " vertices that enclose no area, or too little for the physics engine");
    }

    b2BodyDef def;
    def.type = dynamic ? b2_dynamicBody : b2_staticBody;
    def.position = ToB2(position);
    BodyHandle body = world.CreateBody(def);
    // The density is used both for mass and as the fixture's stored user data.
    FixtureHandle fixture = AddShape(*shape, body, density, density);
    fixture.SetSensor(sensor);
    return body;
}

FixtureHandle FarseerUtil::AddShape(const b2Shape& shape, const BodyHandle& body, float density,
                                    float shapeDensity) {
    b2FixtureDef def;
    def.shape = &shape;
    def.density = shapeDensity;
    def.friction = Box2DConfig::DefaultConfig().DefaultFriction;
    return body.CreateFixture(def, FixtureUserData(density));
}

std::vector<FixtureHandle> FarseerUtil::Query(const PhysicsWorld& world, Vector2 point) {
    std::vector<FixtureHandle> found;
    // Candidates come from a box 1/30 m (one design unit) wide, centred on the point; only
    // fixtures whose bounding boxes reach it are tested exactly.
    for (const FixtureHandle& fixture :
         Query(world, CreateAABB(point, Box2DConfig::ToMetres(1.0f), Box2DConfig::ToMetres(1.0f)))) {
        const b2Shape* shape = fixture.Shape();
        bool contains = false;
        switch (shape->GetType()) {
            case b2Shape::e_circle: {
                const auto* circle = static_cast<const b2CircleShape*>(shape);
                // The circle's centre is moved into world space with the body's transform, and a
                // point on the boundary counts as inside.
                b2Vec2 centre = b2Mul(fixture.Body().Transform(), circle->m_p);
                contains = (ToB2(point) - centre).LengthSquared() <= circle->m_radius * circle->m_radius;
                break;
            }
            case b2Shape::e_edge:
                break;
            default:
                contains = fixture.TestPoint(point);
                break;
        }
        if (contains) {
            found.push_back(fixture);
        }
    }
    return found;
}

std::vector<IContactHandler*> FarseerUtil::Query(const PhysicsWorld& world, Vector2 point, float radius,
                                                 const ClipPredicate& predicate) {
    std::vector<IContactHandler*> clips;
    // The radius is a half-size, so radius 0.5 at (3, 4) queries from (2.5, 3.5) to (3.5, 4.5). A
    // body with several fixtures in the box has its clip added once per fixture.
    for (const FixtureHandle& fixture : Query(world, CreateAABB(point, 2.0f * radius, 2.0f * radius))) {
        IContactHandler* clip = fixture.Body().UserData();
        if (clip != nullptr && predicate(*clip)) {
            clips.push_back(clip);
        }
    }
    return clips;
}

std::vector<FixtureHandle> FarseerUtil::Query(const PhysicsWorld& world, const b2AABB& box) {
    AABBQuery query;
    // Each fixture goes to AABBQuery, whose return value decides whether the search continues; its
    // collected Fixtures are then moved out.
    world.QueryAABB(box,
                    [&query](const FixtureHandle& fixture) { return query.CallbackReportFixture(fixture); });
    return std::move(query.Fixtures);
}

void FarseerUtil::Move(const BodyHandle& body, Vector2 target, float angle, float fraction, float time) {
    Vector2 position = body.Position();
    float bodyAngle = body.Angle();
    // The velocity covers the part of the way that is not jumped. For example, 10 m away with
    // fraction 0.25 and time 0.5 s, the body jumps 2.5 m and gets 7.5 / 0.5 = 15 m/s.
    Vector2 distance = target - position;
    float turn = angle - bodyAngle;
    if (body.Type() != b2_staticBody) {
        body.SetLinearVelocity(distance * (1.0f - fraction) / time);
        body.SetAngularVelocity(turn * (1.0f - fraction) / time);
    }
    body.SetTransform(position + distance * fraction, bodyAngle + turn * fraction);
}

b2AABB FarseerUtil::CreateAABB(Vector2 centre, float width, float height) noexcept {
    // For example, centre (1, 1), width 2 and height 4 give a box from (0, -1) to (2, 3).
    Vector2 half(width / 2.0f, height / 2.0f);
    b2AABB box;
    box.lowerBound = ToB2(centre - half);
    box.upperBound = ToB2(centre + half);
    return box;
}

void FarseerUtil::CreateLevelBorders(const BodyHandle& body, Vector2 size, bool bottom, bool left, bool right,
                                     bool top) {
    // Each side is a pair of edges 1/6 m apart, reaching half a level past both corners.
    constexpr float kGap = 1.0f / 6.0f;
    auto addPair = [&body](Vector2 from, Vector2 to, Vector2 offset) {
        // Each side gets one edge on the line and a twin shifted outward by the offset.
        for (Vector2 shift : {Vector2(), offset}) {
            b2EdgeShape edge;
            edge.SetTwoSided(ToB2(from + shift), ToB2(to + shift));
            b2FixtureDef def;
            def.shape = &edge;
            body.CreateFixture(def);
        }
    };
    float w = size.X;
    float h = size.Y;
    if (bottom) {
        // For a 10 m wide level, the bottom edge runs from x = -5 to x = 15 at y = 0, with its
        // twin at y = -1/6.
        addPair({-0.5f * w, 0.0f}, {1.5f * w, 0.0f}, {0.0f, -kGap});
    }
    if (top) {
        addPair({-0.5f * w, h}, {1.5f * w, h}, {0.0f, kGap});
    }
    if (left) {
        addPair({0.0f, -0.5f * h}, {0.0f, 1.5f * h}, {-kGap, 0.0f});
    }
    if (right) {
        addPair({w, -0.5f * h}, {w, 1.5f * h}, {kGap, 0.0f});
    }
}

}  // namespace Velvane::Gameplay
