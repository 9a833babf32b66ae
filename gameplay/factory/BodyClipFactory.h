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
//
// Each row states what its class is made on: the kind of physics object the item's processor must
// have made and the kind of view the item must have. Create checks both before it makes anything,
// so a class never meets a view it would fail to use later in play (a breakable block's sprite at
// its first hit); an item of the wrong kinds is refused as level data, naming the item.
class BodyClipFactory {
public:
    using NodePtr = std::shared_ptr<Pelmora2D::Visual::Node>;
    using Maker = std::shared_ptr<BodyClip> (*)(LevelBuilderBase& builder, const PhysicsObject& object,
                                                NodePtr clip, std::shared_ptr<Content::Hashtable> config);

    // What the item's processor must have made.
    enum class ObjectKind {
        Body,     // a body, or a marker or nothing (the clip is made without a body)
        Unused,   // anything: the class takes no physics object (hints, foregrounds, leaves)
        Rope,     // a built rope (SnotData)
        Outline,  // a ground outline
        Vine,     // a vine's data (LianaData)
    };
    // What the item's view must be.
    enum class ViewKind {
        Any,        // any node, or none
        Sprite,     // a sprite (a movie clip is one too), never none
        MovieClip,  // a timeline movie clip, never none
    };

    struct Entry {
        std::string_view Name;
        Maker Make;
        ObjectKind Object = ObjectKind::Body;
        ViewKind View = ViewKind::Any;
        // The class may take, in place of the item's view, a look of its own named after the item's
        // view type (a chapter's variant); the view it holds once made must be of the kind as well.
        bool LookAfterViewType = false;
        // When set and true for the builder's level, the class shows a look of its own in place of
        // the item's view, and the item's view needs no kind.
        bool (*ShowsOwnLook)(LevelBuilderBase& builder) = nullptr;
    };
    static constexpr std::size_t ClassCount = 51;

    BodyClipFactory() = delete;

    // No class name: a plain BodyClip that only carries its view (on a body, a marker or nothing).
    // A name of the table: its class's clip. Any other name: null. An object or view of another
    // kind than the row's is an InvalidDataException naming the item (its config and position;
    // the config alone without one).
    static std::shared_ptr<BodyClip> Create(const std::optional<std::string>& className,
                                            LevelBuilderBase& builder, const PhysicsObject& object,
                                            NodePtr clip, std::shared_ptr<Content::Hashtable> config,
                                            const Content::Hashtable* item = nullptr);

    // The table in the level files' order.
    static const std::array<Entry, ClassCount>& Table();
    // The entry of the name, or null.
    static const Entry* Find(std::string_view className);
};

}  // namespace Velvane::Gameplay
