#pragma once

#include <optional>
#include <string>

#include "content/level/Level.h"

namespace Velvane::Content {

// The rules every number of a level file keeps, checked once over the whole tree as the file is
// read, so no item or background can hand the physics or the views a number they cannot hold, nor
// one whose products the game makes (degrees times pi, a size times a scale, a layer minus one)
// overflow:
// - every point (any member, at any depth) is finite, and so is every member of the level's number
//   vocabulary ("rotation", "radius", "motorSpeed"..., and the "x,y" text of "moveOffset") whose
//   text reads as a number;
// - the level's "Width" and "Height" are finite, at least MinLevelSide and at most MaxLevelSide
//   level pixels;
// - every position and size lies within MaxLevelSizes level sizes of the origin, a level size being
//   the larger of "Width" and "Height": points of items (but their "config") and item radii are in
//   metres (30 level pixels to the metre), the other points and the sizes "Width", "variableSize"
//   and "fontSize" of a config are in level pixels;
// - members with a meaning of their own keep its range: angles in degrees within MaxAngleDegrees
//   either way, turning speeds within MaxTurningSpeed, a motor's torque from 0 to MaxMotorTorque,
//   a scale factor ("scale" points, "initialScale") at least LeastScaleFactor and at most
//   MaxScaleFactor in size, a block's "scaleX" from 0 to MaxScaleFactor, a friction and an angular
//   damping at least 0, a restitution from 0 to MaxRestitution;
// - integer members read as integers keep theirs: a layer "z" within MaxLayer either way, collision
//   bits and a liana's "alpha" within 32 bits, a collision group within 16, a hint's text "color"
//   within 32 unsigned bits. Text that reads as no number is left to the getter's format error.
// A broken rule is an InvalidDataException naming the item (its type, id and position, as
// ItemName does) or the background, the key path below it and the value.
namespace LevelRules {

// The bounds on a level's width and height, in level pixels: four times the largest level there is,
// and one metre, a level smaller than the hero, whose fit scale (screen width over level width) the
// touches and the view still divide by.
inline constexpr float MaxLevelSide = 9600.0f;
inline constexpr float MinLevelSide = 30.0f;
// How many level sizes from the origin a position or a size may reach.
inline constexpr float MaxLevelSizes = 8.0f;
// Level pixels per metre.
inline constexpr float PixelsPerMetre = 30.0f;
// An angle member, degrees either way: ten full turns. Times pi it stays far inside a float.
inline constexpr float MaxAngleDegrees = 3600.0f;
// A turning speed, either way, in the member's own unit ("motorSpeed" radians per second): more
// than ten times what a body can turn in a step of 1/60 s (Box2D stops it at a quarter turn).
inline constexpr float MaxTurningSpeed = 1000.0f;
// A revolute motor's largest torque, N m: a step's impulse at it (1/30 s at most) turns the least
// rotational inertia a moving body may have, 1e-20 kg m^2, by at most 3.4e27 rad/s, far inside a float.
inline constexpr float MaxMotorTorque = 1e9f;
// The size of a scale factor: at most MaxScaleFactor, and at least LeastScaleFactor where the game
// divides by it or inverts the view it scales.
inline constexpr float MaxScaleFactor = 100.0f;
inline constexpr float LeastScaleFactor = 0.01f;
// A layer "z", either way.
inline constexpr int MaxLayer = 1000;
// The largest restitution: a bounce that sends a body off at ten times the speed it came in. Box2D
// takes the larger restitution of two touching shapes and multiplies the speed they meet at by it;
// with the speed it lets a body reach in a step, ten keeps that product far inside a float, where
// 1e38 overflows at the first bounce. Above 1 a bounce gives back more than it took, which a level
// may want of a trampoline-like pad.
inline constexpr float MaxRestitution = 10.0f;

// Checks the level read from a file; throws on the first rule it breaks.
void Check(const Level& level);

// How messages name a level item: its "config/type" and "id" and where it stands, as in
// "circle item 'ball' at (30, 18)"; whatever the item lacks is left out. Never fails.
std::string ItemName(const Hashtable& item);
// The same from an item's config and where it stands (none: left out).
std::string ItemName(const Hashtable& config, std::optional<Pelmora2D::Vector2> position);

}  // namespace LevelRules

}  // namespace Velvane::Content
