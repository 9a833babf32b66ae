#pragma once

#include <string>

#include "content/level/Level.h"

namespace Velvane::LevelCheck {

// One line about a level: "W x H, N backgrounds, M items (type count, ...)", item types in name
// order. It describes a level the game has already accepted, so it never fails: what it cannot
// read shows as "?" (or is not counted), and whether the level can be played is the game's say.
std::string Summarize(const Content::Level& level);

}  // namespace Velvane::LevelCheck
