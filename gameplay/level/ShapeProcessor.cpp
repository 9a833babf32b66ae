#include "gameplay/level/ShapeProcessor.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include "content/level/Hashtable.h"
#include "engine/util/Exceptions.h"
#include "gameplay/level/ItemValues.h"
#include "gameplay/level/LevelBuilderBase.h"
#include "gameplay/physics/CollisionFilter.h"

namespace Velvane::Gameplay {

using Content::Hashtable;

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
    // The world refuses a fixture that would leave a dynamic body with a mass it cannot keep. Bodies
    // the game makes dynamic only later are checked once their clip is made
    // (LevelBuilderBase::CheckMovableMass).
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

void ShapeProcessor::ThrowMassBreaks(const Hashtable& item) {
    // A body of zero mass would not abort: Box2D leaves such a dynamic body where it stands. But the
    // level means it to move, and a mass or inertia too small to divide by sends it out of the world.
    throw Pelmora2D::InvalidDataException(
        "The " + ItemValues::ItemName(item) +
        " makes a body that moves but whose mass or rotational inertia the physics engine cannot hold: "
        "a shape is too small, or too small for its distance from the body's origin.");
}

}  // namespace Velvane::Gameplay
