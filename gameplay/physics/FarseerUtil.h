#pragma once

#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>
#include <box2d/b2_shape.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/util/Vector.h"
#include "gameplay/physics/BodyHandle.h"
#include "gameplay/physics/DistanceJointHandle.h"
#include "gameplay/physics/FixtureHandle.h"
#include "gameplay/physics/IContactHandler.h"
#include "gameplay/physics/PhysicsContact.h"
#include "gameplay/physics/PhysicsWorld.h"

namespace Velvane::Gameplay {

// Physics helpers that level objects call. Points, sizes and lengths are in metres, angles in
// radians, times in seconds. Every change goes through the handles, so the world's queue applies.
class FarseerUtil {
public:
    FarseerUtil() = delete;

    static bool DynamicBodyPredicate(const BodyHandle& body) noexcept {
        return body.Type() == b2_dynamicBody;
    }
    static bool StaticBodyPredicate(const BodyHandle& body) noexcept { return body.Type() == b2_staticBody; }
    static bool DynamicObjectPredicate(const BodyHandle& body) noexcept { return DynamicBodyPredicate(body); }
    static bool KinematicObjectPredicate(const BodyHandle& body) noexcept {
        return body.Type() == b2_kinematicBody;
    }

    // A test on a body clip (what a body's user data points to); a test that needs an argument
    // captures it.
    using ClipPredicate = std::function<bool(IContactHandler& clip)>;
    // The standard predicates: the clip is a T, or of a type derived from T (class or interface).
    template <class T>
    static ClipPredicate InterfacePredicate() {
        return [](IContactHandler& clip) { return dynamic_cast<T*>(&clip) != nullptr; };
    }
    template <class T>
    static ClipPredicate TypePredicate() {
        return InterfacePredicate<T>();
    }

    // Mass properties of a shape at a density of 1 kg/m^2, in double precision: mass (kg), centre of
    // mass (body-local metres) and rotational inertia about the body's origin (kg m^2). Edges and
    // chains have none.
    struct ShapeMass {
        double Mass = 0;
        double CentreX = 0;
        double CentreY = 0;
        double Inertia = 0;
    };
    static ShapeMass MassOf(const b2Shape& shape) noexcept;

    // The share of a body's rotational inertia about its origin that must be left about its centre
    // of mass. Box2D forms both in single precision, summing the body's shapes one by one, moves
    // the inertia onto the centre of mass and asserts that what is left is above zero; every sum
    // and product along the way can be off by a float epsilon of the inertia. Four epsilons a
    // shape and sixteen for the move keep what is left clear of that rounding, however Box2D
    // orders its sums.
    static double InertiaShareMargin(int shapes) noexcept { return (16.0 + 4.0 * shapes) * FLT_EPSILON; }
    // Whether Box2D keeps a rotational inertia above zero once it moves inertia (kg m^2, about the
    // body's origin) onto a centre of mass of mass kg at centre (body-local metres), as it asserts.
    // The test is on the share that is left, in double precision, so a density that scales mass
    // and inertia alike cannot change its answer, and what survives only by rounding counts as
    // lost.
    static bool CentredInertiaHolds(double mass, double centreX, double centreY, double inertia,
                                    int shapes = 1) noexcept {
        if (!(inertia > 0) || !std::isfinite(inertia)) {
            return false;
        }
        const double left = inertia - mass * (centreX * centreX + centreY * centreY);
        return left > InertiaShareMargin(shapes) * inertia;
    }
    // The least mass (kg) and centred inertia (kg m^2) a moving body's shapes may have at 1 kg/m^2,
    // whatever density the body has (PhysicsDoor::MassHolds). Box2D divides by both: far below it
    // they stop being normal single-precision numbers at the densities the game gives (0.1 to
    // 10 kg/m^2), their inverses overflow and the body leaves the world at its first step. A lone
    // circle keeps a centred inertia (pi r^4 / 2) above it down to a radius of about 0.009 mm.
    static constexpr double LeastMass = 1e-20;
    // Whether a body of the shapes can be dynamic in Box2D without an assertion or a mass it cannot
    // divide by, at any density the shapes share: a finite mass of at least LeastMass and, unless
    // the rotation is fixed, a centred inertia of at least LeastMass that CentredInertiaHolds.
    static bool MassHolds(std::span<const b2Shape* const> shapes, bool fixedRotation) noexcept;
    // MassHolds of the shapes of the body's fixtures that have a density, and of joining (when
    // given): the body as it will be once a fixture of that shape is added.
    static bool MassHolds(const BodyHandle& body, const b2Shape* joining, bool fixedRotation);

    // Every fixture gets the density (kg/m^2); then the body's mass is recomputed.
    static void SetDensity(const BodyHandle& body, float density);
    // Every fixture whose collision group differs gets the group (and is filtered anew).
    static void SetGroupIndex(const BodyHandle& body, std::int16_t group);
    // Wakes the body and sets every fixture's sensor flag.
    static void SetSensor(const BodyHandle& body, bool sensor);

    // Both anchors at the bodies' origins; the rest length is their distance now.
    static DistanceJointHandle CreateDistanceJoint(PhysicsWorld& world, const BodyHandle& bodyA,
                                                   const BodyHandle& bodyB, float frequency,
                                                   float dampingRatio, bool collideConnected);

    // Some contact of the body touches, neither fixture is a sensor, and the other body's clip is a T.
    template <class T>
    static bool IsTouching(const BodyHandle& body) {
        bool touching = false;
        body.ForEachContact([&](PhysicsContact& contact) {
            if (!touching && contact.IsTouching() && !contact.IsSensor()) {
                touching = dynamic_cast<T*>(contact.OtherBody(body).UserData()) != nullptr;
            }
        });
        return touching;
    }
    // Some contact of the body with other touches (sensors included).
    static bool IsTouching(const BodyHandle& body, const BodyHandle& other);
    // Either fixture is a sensor.
    static bool IsSensor(const PhysicsContact& contact) noexcept { return contact.IsSensor(); }
    // No fixture of the body is solid (so a body with no fixtures counts as a sensor).
    static bool IsSensor(const BodyHandle& body);

    // A body (dynamic or static) at position, angle 0, with one polygon of the vertices (radius
    // 0.01 m) of the given density, friction 1 and sensor flag; the density is also the fixture's
    // user data.
    static BodyHandle CreateBox(PhysicsWorld& world, Pelmora2D::Vector2 position,
                                std::span<const Pelmora2D::Vector2> vertices, bool sensor, float density,
                                bool dynamic);
    // Clones the shape onto the body as a new fixture (friction 1). Mass uses shapeDensity, the
    // density the shape was built with; density is stored only as the fixture's user data.
    static FixtureHandle AddShape(const b2Shape& shape, const BodyHandle& body, float density,
                                  float shapeDensity);

    // The fixtures whose shapes contain the point, from a box query one design unit wide around it; circles
    // are tested by distance from their centre, edges never contain a point.
    static std::vector<FixtureHandle> Query(const PhysicsWorld& world, Pelmora2D::Vector2 point);
    // The clip of the first body, in query order, in the box of half-size radius around the point
    // whose clip is a T; null when there is none.
    template <class T>
    static T* Query(const PhysicsWorld& world, Pelmora2D::Vector2 point, float radius) {
        T* found = nullptr;
        world.QueryAABB(CreateAABB(point, 2.0f * radius, 2.0f * radius),
                        [&found](const FixtureHandle& fixture) {
                            found = dynamic_cast<T*>(fixture.Body().UserData());
                            return found == nullptr;
                        });
        return found;
    }
    // The clips of the bodies in the box of half-size radius around the point that pass the
    // predicate, in query order, once per fixture found.
    static std::vector<IContactHandler*> Query(const PhysicsWorld& world, Pelmora2D::Vector2 point,
                                               float radius, const ClipPredicate& predicate);
    // Every fixture whose bounding box overlaps the box, in query order.
    static std::vector<FixtureHandle> Query(const PhysicsWorld& world, const b2AABB& box);

    // Jumps the body the fraction of the way to the target position and angle at once and gives it
    // the velocities that cover the rest in time (not to a static body).
    static void Move(const BodyHandle& body, Pelmora2D::Vector2 target, float angle, float fraction,
                     float time);

    static b2AABB CreateAABB(Pelmora2D::Vector2 centre, float width, float height) noexcept;

    // Pairs of edges (Box2D's default fixture values) just outside the chosen sides of a level of
    // the given size whose bottom-left corner is the body's origin.
    static void CreateLevelBorders(const BodyHandle& body, Pelmora2D::Vector2 size, bool bottom, bool left,
                                   bool right, bool top);
};

}  // namespace Velvane::Gameplay
