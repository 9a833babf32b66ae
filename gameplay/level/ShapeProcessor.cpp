#include "gameplay/level/ShapeProcessor.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <cmath>

#include "content/level/Hashtable.h"
#include "engine/util/Exceptions.h"
#include "gameplay/level/ItemValues.h"
#include "gameplay/level/LevelBuilderBase.h"
#include "gameplay/physics/CollisionFilter.h"
#include "gameplay/physics/FarseerUtil.h"

namespace Velvane::Gameplay {

using Content::Hashtable;

namespace {

// Whether Box2D takes the body's mass once a fixture of the shape at the density joins it. Box2D
// sums the fixtures' mass data newest first, the joining one ahead of the others, then centres the
// rotational inertia on the centre of mass and asserts that it stays above zero; this redoes its
// sums in its order and precision. A shape small for its distance from the body's origin loses its
// own inertia against that distance in single precision. A mass of zero or a non-finite mass or
// centre would spread through the world in the same way.
bool MassHolds(const b2Body& body, const b2Shape& shape, float density) {
    float mass = 0;
    b2Vec2 centre(0, 0);
    float inertia = 0;
    auto add = [&](const b2MassData& data) {
        mass += data.mass;
        centre += data.mass * data.center;
        inertia += data.I;
    };
    b2MassData data;
    if (density != 0) {
        shape.ComputeMass(&data, density);
        add(data);
    }
    for (const b2Fixture* fixture = body.GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
        if (fixture->GetDensity() != 0) {
            fixture->GetMassData(&data);
            add(data);
        }
    }
    if (!(mass > 0) || !std::isfinite(mass)) {
        return false;
    }
    centre *= 1.0f / mass;
    if (!centre.IsValid()) {
        return false;
    }
    if (body.IsFixedRotation()) {
        return true;
    }
    return FarseerUtil::CentredInertiaHolds(mass, centre, inertia);
}

}  // namespace

PhysicsObject ShapeProcessor::ProcessItem(Hashtable& item) {
    const Hashtable& config = *ItemValues::GetBag(item, "config");
    PhysicsWorld& world = Builder().World();
    b2BodyDef def;
    if (ItemValues::Has(config, "dynamic")) {
        def.type = b2_dynamicBody;
    }
    BodyHandle body = world.CreateBody(def);
    body.SetTransform(ItemValues::GetVector(item, "position"), body.Angle());
    body.SetBullet(ItemValues::Has(config, "bullet"));
    if (auto damping = ItemValues::FindFloat(config, "angularDamping")) {
        body.SetAngularDamping(*damping);
    }
    const bool fixedRotation = ItemValues::IsTrue(config, "fixedRotation");
    if (fixedRotation != body.IsFixedRotation()) {
        body.SetFixedRotation(fixedRotation);
    }
    AddShapesItem(body, item);
    if (config.ContainsKey("id")) {
        Builder().SetObjectById(config.Get("id").ToString(), body);
    }
    return body;
}

void ShapeProcessor::AddShapesItem(const BodyHandle& body, Hashtable& item) {
    std::unique_ptr<b2Shape> shape = CreateShape(item, "The " + ItemValues::ItemName(item));
    AddShapeItemShape(body, item, shape.get());
}

FixtureHandle ShapeProcessor::AddShapeItemShape(const BodyHandle& body, const Hashtable& item,
                                                const b2Shape* shape) const {
    if (shape == nullptr) {
        throw Pelmora2D::InvalidOperationException("The shape processor made no shape.");
    }
    const Hashtable& config = *ItemValues::GetBag(item, "config");
    const Box2DConfig& physics = Builder().Config();
    const float density = ItemValues::FindFloat(config, "density").value_or(physics.DefaultDensity);

    b2FixtureDef def;
    def.shape = shape;
    def.density = physics.DefaultDensity;
    def.friction = ItemValues::FindFloat(config, "friction").value_or(physics.DefaultFriction);
    def.restitution = ItemValues::FindFloat(config, "restitution").value_or(physics.DefaultRestitution);
    def.isSensor = ItemValues::IsTrue(config, "sensor");
    const b2Body* engineBody = body.Box2D();
    if (engineBody != nullptr && body.Type() == b2_dynamicBody && !MassHolds(*engineBody, *shape, def.density)) {
        throw Pelmora2D::InvalidDataException(
            "The " + ItemValues::ItemName(item) +
            " makes a dynamic body whose mass or rotational inertia is not a finite number above zero: a shape "
            "is too small, too large or too far from the body's origin.");
    }
    FixtureHandle fixture = body.CreateFixture(def, FixtureUserData(density));

    b2Filter filter = fixture.FilterData();
    bool refilter = false;
    const std::optional<std::int32_t> category = ItemValues::FindInt(config, "categoryBits");
    const std::optional<std::int32_t> mask = ItemValues::FindInt(config, "maskBits");
    if (category || mask) {
        if (category) {
            filter.categoryBits = CollisionFilter::Truncate(static_cast<std::uint32_t>(*category));
        }
        if (mask) {
            filter.maskBits = CollisionFilter::Truncate(static_cast<std::uint32_t>(*mask));
        }
        refilter = true;
    }
    if (ItemValues::Has(config, "filterGroup")) {
        filter.groupIndex = config.GetShort("filterGroup");
        refilter = true;
    }
    if (refilter) {
        fixture.SetFilterData(filter);
    }
    return fixture;
}

}  // namespace Velvane::Gameplay
