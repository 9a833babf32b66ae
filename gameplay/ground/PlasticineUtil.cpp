/*
 * Builds the kinematic physics body of one ground part and walks the ring of ground items. The
 * body is set up in a fixed order: place and turn it, add the box, make it kinematic, add the
 * edge, then set its filter, damping and mass.
 */
#include "gameplay/ground/PlasticineUtil.h"

#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

#include "gameplay/ground/PlasticineConstants.h"
#include "gameplay/ground/PlasticineItem.h"
#include "gameplay/physics/FarseerUtil.h"
#include "gameplay/physics/PhysicsWorld.h"

namespace Velvane::Gameplay {

namespace {

constexpr float kDensity = 0.3f;
// The edge under the box, metres below the body's origin, and its skin radius.
constexpr float kEdgeDepth = -0.625f;
constexpr float kEdgeRadius = 0.01f;
constexpr float kDamping = 10;
constexpr float kInertiaFactor = 10;

}  // namespace

BodyHandle PlasticineUtil::CreateSurfaceBodyWidthAnglePosition(PhysicsWorld& world, float width, float angle,
                                                               Pelmora2D::Vector2 position) {
    b2PolygonShape box;
    // These are half-extents. A width of 0.6 gives a box from -0.3 to 0.3 along the chord and from
    // -0.4167 to 0.4167 across it.
    box.SetAsBox(width / 2, PartHalfHeight);

    BodyHandle body = world.CreateBody(b2BodyDef());
    body.SetTransform(position, body.Angle());
    body.SetTransform(position, angle);
    FarseerUtil::AddShape(box, body, kDensity, kDensity);
    body.SetType(b2_kinematicBody);

    b2EdgeShape edge;
    // The edge lies 0.625 m below the origin, about 0.21 m under the box's bottom face at -0.4167.
    edge.SetTwoSided(b2Vec2(-width / 2, kEdgeDepth), b2Vec2(width / 2, kEdgeDepth));
    edge.m_radius = kEdgeRadius;
    b2FixtureDef def;
    def.shape = &edge;
    body.CreateFixture(def);

    PlasticineConstants::ApplyStaticBodiesFilter(body);
    body.SetLinearDamping(kDamping);
    body.SetAngularDamping(kDamping);
    b2MassData mass = body.MassData();
    mass.I *= kInertiaFactor;
    body.SetMassData(mass);
    return body;
}

// A count of 0 or below returns item itself. Each step follows one link, so a count larger than
// the ring wraps round it.
PlasticineItem& PlasticineUtil::GetItemCountDirection(PlasticineItem& item, int count, int direction) noexcept {
    PlasticineItem* current = &item;
    for (int i = 0; i < count; ++i) {
        current = direction < 0 ? current->Previous : current->Next;
    }
    return *current;
}

}  // namespace Velvane::Gameplay
