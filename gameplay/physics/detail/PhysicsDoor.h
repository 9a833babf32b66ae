#pragma once

#include <box2d/b2_math.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_shape.h>

#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <string>

// What Box2D 2.4.1 needs of every value the game hands it.
//
// The level reader checks each number of a file on its own. The game then computes more from
// them: an angle turned into radians, a product with a scale, a chord of a smoothed outline, a
// spring's stiffness from two masses. Box2D either asserts on a value it cannot hold, which ends
// the process, or takes a NaN that spreads within a step to every body it touches. So the world
// checks each value here at the moment it is asked to take it, and refuses it with a level-data
// error naming who asked (PhysicsWorld). Values that Box2D makes itself in a step are the world's
// check after the step.
namespace Velvane::Gameplay::detail::PhysicsDoor {

inline bool Finite(float value) noexcept {
    return std::isfinite(value);
}
inline bool Finite(b2Vec2 value) noexcept {
    return std::isfinite(value.x) && std::isfinite(value.y);
}
// Finite and not below 0: what Box2D asserts of damping, densities and a mouse joint's force.
inline bool FiniteNonNegative(float value) noexcept {
    return std::isfinite(value) && value >= 0.0f;
}

std::string Text(float value);
std::string Text(b2Vec2 value);

// The largest restitution a fixture may have. Box2D takes the larger restitution of two touching
// shapes and multiplies the speed they meet at by it; a huge one overflows the solver at the first
// bounce. The level rules bound a level's restitution by the same number.
inline constexpr float MaxRestitution = 10.0f;

// Why a setting of a fixture or a body (a density, friction, restitution or damping) cannot be
// handed to Box2D, as the end of a sentence ("-1, which is not a finite number of at least 0");
// empty when it can: finite, at least 0 and at most `most`. A negative friction makes the square
// root Box2D mixes two frictions with NaN; a negative damping can make the divisor Box2D damps a
// velocity with 0.
std::string SettingFault(float value, float most = std::numeric_limits<float>::infinity());

// Why Box2D cannot hold the shape on a fixture, as the end of a sentence ("a circle of radius 0,
// which ..."); empty when it can. Circles need a finite centre and a finite radius above 0;
// polygons 3 to 8 finite vertices with edges longer than Box2D's epsilon, finite normals and
// centroid, and an area above Box2D's bound; edges finite ends apart; every shape a finite skin.
std::string ShapeFault(const b2Shape& shape);

// The polygon Box2D makes of the points (body-local metres, in order, either winding) with the
// given skin radius, when it can make it without an assertion: 3 to 8 points that, welded as
// Box2D welds them, enclose an area safely above its bound. None otherwise.
std::optional<b2PolygonShape> MakePolygon(std::span<const b2Vec2> points, float radius);

// The mass properties of a body's shapes, in double precision, summed as fixtures join: mass (kg),
// first moments (kg m) and rotational inertia about the body's origin (kg m^2), each shape at its
// fixture's density (kg/m^2), and the least of those densities. Box2D leaves out fixtures of
// density 0, and so do the callers.
struct MassSum {
    double Mass = 0;
    double MomentX = 0;
    double MomentY = 0;
    double Inertia = 0;
    double LeastDensity = std::numeric_limits<double>::infinity();
    int Shapes = 0;

    void Add(const b2Shape& shape, double density = 1.0) noexcept;
};

// Whether a dynamic body of these shapes keeps a mass and rotational inertia Box2D can divide by
// and does not assert on (FarseerUtil::MassHolds). A body whose fixtures all have density 0 holds:
// Box2D gives it a mass of 1 kg and no rotational inertia.
//
// The rule is one of the shapes, whatever density they are given: the least mass and centred
// inertia (FarseerUtil::LeastMass) are asked of them at 1 kg/m^2, which at a density d is LeastMass
// times d. So a body that holds as it is built, before the game gives it its density (the hero's
// 0.1), still holds once it has it, and the other way round. With several densities the least one
// scales the bound: the mass and centred inertia at those densities are at least that density
// times the ones at 1 kg/m^2.
bool MassHolds(const MassSum& sum, bool fixedRotation) noexcept;

}  // namespace Velvane::Gameplay::detail::PhysicsDoor
