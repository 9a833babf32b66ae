#pragma once

#include <string>

#include "content/level/Level.h"

namespace Velvane::LevelCheck {

// One line about a level that the play screen could load: "W x H, N backgrounds, M items (type
// count, ...)", item types in name order. What the play screen requires and the level lacks is a
// failure: the property bag's errors for missing keys and malformed numbers, an
// InvalidCastException for a value of the wrong kind.
std::string Summarize(const Content::Level& level);

}  // namespace Velvane::LevelCheck
