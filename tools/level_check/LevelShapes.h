#pragma once

#include "content/level/Level.h"

namespace Velvane::LevelCheck {

// Builds the level's shape items ("circle", "polygon", "body") and hinges ("editorRevoluteJoint")
// with the game's own processors in a physics world of their own, without views or level objects,
// so that geometry the game refuses (an InvalidDataException naming the item) fails here too. Items
// of the other kinds need a play screen and are not built. The level's layers and items must be
// bags with a text type, as Summarize checks first.
void BuildShapes(const Content::Level& level);

}  // namespace Velvane::LevelCheck
