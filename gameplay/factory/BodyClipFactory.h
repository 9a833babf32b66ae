#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "gameplay/level/PhysicsObject.h"

namespace Pelmora2D::Visual {
class Node;
}

namespace Velvane::Content {
class Hashtable;
}

namespace Velvane::Gameplay {

class BodyClip;
class LevelBuilderBase;

// Creates a level item's body clip from its "clipType" class name. This lookup table is the sole
// route to the object classes: 51 names as written in level files, compared exactly (case-sensitive).
// An item naming no class of the table keeps its view without a body clip, and the builder traces
// "type not found".
class BodyClipFactory {
public:
    using NodePtr = std::shared_ptr<Pelmora2D::Visual::Node>;
    using Maker = std::shared_ptr<BodyClip> (*)(LevelBuilderBase& builder, const PhysicsObject& object,
                                                NodePtr clip, std::shared_ptr<Content::Hashtable> config);
    struct Entry {
        std::string_view Name;
        Maker Make;
    };
    static constexpr std::size_t ClassCount = 51;

    BodyClipFactory() = delete;

    // No class name: a plain BodyClip that only carries its view. A name of the table: its class's
    // clip. Any other name: null.
    static std::shared_ptr<BodyClip> Create(const std::optional<std::string>& className, LevelBuilderBase& builder,
                                            const PhysicsObject& object, NodePtr clip,
                                            std::shared_ptr<Content::Hashtable> config);

    // The table in the level files' order.
    static const std::array<Entry, ClassCount>& Table();
    // The entry of the name, or null.
    static const Entry* Find(std::string_view className);

    // The body of a physics object that a body clip is made on: the body, or none for a marker or
    // nothing; an outline or another object is an InvalidCastException.
    static BodyHandle BodyOf(const PhysicsObject& object);
};

}  // namespace Velvane::Gameplay
