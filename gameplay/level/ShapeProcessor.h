#pragma once

#include <box2d/b2_shape.h>

#include <memory>
#include <string>

#include "gameplay/level/TypeProcessorBase.h"
#include "gameplay/physics/BodyHandle.h"
#include "gameplay/physics/FixtureHandle.h"

namespace Velvane::Gameplay {

// Makes a body for a shape item: static unless its config has "dynamic" (any value counts, even
// "false"; a null member does not), at the item's "position", with its "bullet", "angularDamping"
// and "fixedRotation", and the fixtures of AddShapesItem. The config's "id" names the body.
class ShapeProcessor : public TypeProcessorBase {
public:
    using TypeProcessorBase::TypeProcessorBase;

    PhysicsObject ProcessItem(Content::Hashtable& item) override;

    // One fixture of CreateShape(item).
    virtual void AddShapesItem(const BodyHandle& body, Content::Hashtable& item);
    // The geometry of a shape bag; none in the base. Geometry that Box2D would abort on is an
    // InvalidDataException whose message begins with owner ("The circle item 'c' at (3, 4)").
    virtual std::unique_ptr<b2Shape> CreateShape(const Content::Hashtable& /*item*/,
                                                 const std::string& /*owner*/) const {
        return nullptr;
    }

    // A fixture of the shape on the body with the item's fixture settings. Its physical density is
    // the shape's own, the config's default density, whatever the item says: the item's "density"
    // (default the config's) only becomes the fixture's user data. Level files were tuned against
    // this. Friction and restitution default to the config's; "sensor" is a boolean; "categoryBits"
    // and "maskBits" are cut to the engine's 16 bits; "filterGroup" is 16 bits. A dynamic body that
    // would come out of its fixtures with a mass or rotational inertia that FarseerUtil::MassHolds
    // refuses (Box2D asserts on some) is an InvalidDataException naming the item instead, before the
    // fixture is made.
    FixtureHandle AddShapeItemShape(const BodyHandle& body, const Content::Hashtable& item,
                                    const b2Shape* shape) const;

    // The InvalidDataException of an item whose body moves (now or later in play) but whose shapes
    // fail FarseerUtil::MassHolds.
    [[noreturn]] static void ThrowMassBreaks(const Content::Hashtable& item);
};

}  // namespace Velvane::Gameplay
