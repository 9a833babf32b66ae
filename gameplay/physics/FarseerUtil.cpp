#include "gameplay/physics/FarseerUtil.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

#include "engine/util/Exceptions.h"
#include "gameplay/physics/AABBQuery.h"
#include "gameplay/physics/Box2DConfig.h"
#include "gameplay/physics/detail/Box2DVectors.h"

namespace Velvane::Gameplay {

using detail::ToB2;
using Pelmora2D::Vector2;

void FarseerUtil::SetDensity(const BodyHandle& body, float density) {
    for (const FixtureHandle& fixture : body.Fixtures()) {
        fixture.SetDensity(density);
    }
    body.ResetMassData();
}

void FarseerUtil::SetGroupIndex(const BodyHandle& body, std::int16_t group) {
    for (const FixtureHandle& fixture : body.Fixtures()) {
        b2Filter filter = fixture.FilterData();
        if (filter.groupIndex != group) {
            filter.groupIndex = group;
            fixture.SetFilterData(filter);
        }
    }
}

void FarseerUtil::SetSensor(const BodyHandle& body, bool sensor) {
    for (const FixtureHandle& fixture : body.Fixtures()) {
        body.SetAwake(true);
        fixture.SetSensor(sensor);
    }
}

DistanceJointHandle FarseerUtil::CreateDistanceJoint(PhysicsWorld& world, const BodyHandle& bodyA,
                                                     const BodyHandle& bodyB, float frequency,
                                                     float dampingRatio, bool collideConnected) {
    DistanceJointSetup setup;
    setup.Initialize(bodyA, bodyB, bodyA.Position(), bodyB.Position());
    setup.FrequencyHz = frequency;
    setup.DampingRatio = dampingRatio;
    setup.CollideConnected = collideConnected;
    return world.CreateDistanceJoint(setup);
}

bool FarseerUtil::IsTouching(const BodyHandle& body, const BodyHandle& other) {
    bool touching = false;
    body.ForEachContact([&](PhysicsContact& contact) {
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
    b2PolygonShape shape;
    shape.Set(points.data(), static_cast<int32>(points.size()));
    shape.m_radius = 0.01f;

    b2BodyDef def;
    def.type = dynamic ? b2_dynamicBody : b2_staticBody;
    def.position = ToB2(position);
    BodyHandle body = world.CreateBody(def);
    FixtureHandle fixture = AddShape(shape, body, density, density);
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
    for (const FixtureHandle& fixture :
         Query(world, CreateAABB(point, Box2DConfig::ToMetres(1.0f), Box2DConfig::ToMetres(1.0f)))) {
        const b2Shape* shape = fixture.Shape();
        bool contains = false;
        switch (shape->GetType()) {
            case b2Shape::e_circle: {
                const auto* circle = static_cast<const b2CircleShape*>(shape);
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
    world.QueryAABB(box,
                    [&query](const FixtureHandle& fixture) { return query.CallbackReportFixture(fixture); });
    return std::move(query.Fixtures);
}

void FarseerUtil::Move(const BodyHandle& body, Vector2 target, float angle, float fraction, float time) {
    Vector2 position = body.Position();
    float bodyAngle = body.Angle();
    Vector2 distance = target - position;
    float turn = angle - bodyAngle;
    if (body.Type() != b2_staticBody) {
        body.SetLinearVelocity(distance * (1.0f - fraction) / time);
        body.SetAngularVelocity(turn * (1.0f - fraction) / time);
    }
    body.SetTransform(position + distance * fraction, bodyAngle + turn * fraction);
}

b2AABB FarseerUtil::CreateAABB(Vector2 centre, float width, float height) noexcept {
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
