#pragma once

#include <istream>
#include <memory>
#include <string>
#include <string_view>

#include "content/level/Level.h"
#include "content/level/Value.h"

namespace pugi {
class xml_node;
}

namespace Velvane::Content {

// Reads level files: XML documents whose elements each carry a "__type__" attribute naming the
// kind of value they hold ("null", "NSMutableDictionary", "NSMutableArray", "FlashPoint",
// "Level"); attributes are text members, child elements nested members. Numbers are read with the
// invariant number reader. Reading runs on the game thread and logs nothing.
class LevelXmlReader {
public:
    // The largest index a list element may give; a larger one would make the reader grow a list out
    // of all proportion to the file.
    static constexpr int MaxListIndex = 100000;
    // The deepest nesting of value elements that is read (real levels nest about ten deep).
    static constexpr int MaxDepth = 256;

    // Reads a whole level file. fileName names the file in the failures that concern the file as a
    // whole (malformed XML, a null root, a Level without "items" or "levelProperties", a list index
    // above MaxListIndex, nesting beyond MaxDepth); the format errors of single elements carry their
    // own messages. Every failure is an exception (InvalidDataException, or the number reader's
    // FormatException and OverflowException, or IndexOutOfRangeException for a negative list index).
    static std::shared_ptr<Level> Read(std::istream& stream, const std::string& fileName);

    // Reads one value element (and everything under it) by its type tag.
    static Value Read(const pugi::xml_node& element);

    // The key a member name is stored under: "__" at the start is dropped ("__12" gives "12"); the
    // names x, y, width, height, frames, tileData, anchor and useSheet in any letter case become
    // "X", "Y", "Width", "Height", "Frames", "TileData", "Anchor" and "UseSheet"; any other name is
    // its own key.
    static std::string Key(std::string_view name);
};

}  // namespace Velvane::Content
