#pragma once

#include <optional>
#include <string>

#include "content/level/Level.h"

namespace Velvane::Content {

// The rules every number of a level file keeps, checked once over the whole tree as the file is
// read, so no item or background can hand the physics or the views a number they cannot hold:
// - every point (any member, at any depth) is finite, and so is every member of the level's number
//   vocabulary ("rotation", "radius", "motorSpeed"..., and the "x,y" text of "moveOffset") whose
//   text reads as a number;
// - the level's "Width" and "Height" are finite, above 0 and at most MaxLevelSide level pixels;
// - every position and size lies within MaxLevelSizes level sizes of the origin, a level size being
//   the larger of "Width" and "Height": points of items (but their "config") and item radii are in
//   metres (30 level pixels to the metre), the other points and the sizes "Width", "variableSize"
//   and "fontSize" of a config are in level pixels. Scales are factors, not positions, and only need
//   to be finite.
// A broken rule is an InvalidDataException naming the item (its type, id and position, as
// ItemName does) or the background, the key path below it and the value.
namespace LevelRules {

// The bound on a level's width and height, in level pixels: four times the largest level there is.
inline constexpr float MaxLevelSide = 9600.0f;
// How many level sizes from the origin a position or a size may reach.
inline constexpr float MaxLevelSizes = 8.0f;
// Level pixels per metre.
inline constexpr float PixelsPerMetre = 30.0f;

// Checks the level read from a file; throws on the first rule it breaks.
void Check(const Level& level);

// How messages name a level item: its "config/type" and "id" and where it stands, as in
// "circle item 'ball' at (30, 18)"; whatever the item lacks is left out. Never fails.
std::string ItemName(const Hashtable& item);
// The same from an item's config and where it stands (none: left out).
std::string ItemName(const Hashtable& config, std::optional<Pelmora2D::Vector2> position);

}  // namespace LevelRules

}  // namespace Velvane::Content
