#pragma once

#include <string>

#include "content/level/Level.h"

namespace Velvane::SampleContent {

// Writes a level record as a level file the game's reader reads back into an equal tree: texts as
// attributes, everything else as child elements, each element with its "__type__". Keys the
// reader would change (list indices, names it maps or that start with "__") are written with a
// leading "__". Texts of a bag are written before its other values, so a bag that was filled in
// another order reads back with its texts first. Values the format cannot hold (booleans, objects
// other than bags, lists and levels, keys that make no XML name, control characters) are an
// InvalidOperationException naming the key.
class LevelXmlWriter {
public:
    static std::string Write(const Content::Level& level);
};

}  // namespace Velvane::SampleContent
