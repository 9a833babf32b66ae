/*
 * Checks a level item's physics object and view against the table row of the clip class it names,
 * then creates the clip or throws an InvalidDataException that names the item. The Fits overloads
 * decide whether a kind matches. The Describe overloads, ItemOf, ViewTypeOf and Opening build the
 * error sentences. Create runs in this order: the object check, then the view check (skipped when
 * the class shows its own look), then the row's maker, then a second view check on the look the
 * class may have swapped in. An unknown class name yields null, not an error.
 */
#include "gameplay/factory/BodyClipFactory.h"

#include <algorithm>
#include <typeinfo>

#include "content/level/Hashtable.h"
#include "content/level/LevelRules.h"
#include "engine/util/Exceptions.h"
#include "engine/visual/MovieClip.h"
#include "engine/visual/Node.h"
#include "engine/visual/Sprite.h"
#include "engine/visual/animation/IAnimatedNode.h"
#include "gameplay/BodyClip.h"
#include "gameplay/level/ItemValues.h"
#include "gameplay/level/LevelBuilderBase.h"
#include "gameplay/objects/LianaData.h"
#include "gameplay/objects/ropes/SnotData.h"

namespace Velvane::Gameplay {

namespace {

using Content::Hashtable;
using ObjectKind = BodyClipFactory::ObjectKind;
using ViewKind = BodyClipFactory::ViewKind;
using Pelmora2D::Visual::Node;

// Body also accepts a marker or no object at all, since plain and body-based clips can be made
// without a body. Unused accepts every object.
bool Fits(ObjectKind kind, const PhysicsObject& object) {
    switch (kind) {
        case ObjectKind::Body:
            return object.IsBody() || object.IsMarker() || object.IsNone();
        case ObjectKind::Unused:
            return true;
        case ObjectKind::Rope:
            return object.As<SnotData>() != nullptr;
        case ObjectKind::Outline:
            return object.Points() != nullptr;
        case ObjectKind::Vine:
            return object.As<LianaData>() != nullptr;
    }
    // Reached only for a value outside the enumerators, which then fits nothing.
    return false;
}

// The view may be null, and only Any accepts that, because dynamic_cast of a null pointer gives
// null for both Sprite and MovieClip.
bool Fits(ViewKind kind, const Node* view) {
    switch (kind) {
        case ViewKind::Any:
            return true;
        case ViewKind::Sprite:
            return dynamic_cast<const Pelmora2D::Visual::Sprite*>(view) != nullptr;
        case ViewKind::MovieClip:
            return dynamic_cast<const Pelmora2D::Visual::MovieClip*>(view) != nullptr;
    }
    return false;
}

const char* Describe(ObjectKind kind) {
    switch (kind) {
        case ObjectKind::Body:
            return "a body";
        case ObjectKind::Unused:
            return "anything";
        case ObjectKind::Rope:
            return "a rope";
        case ObjectKind::Outline:
            return "a ground outline";
        case ObjectKind::Vine:
            return "a vine";
    }
    return "";
}

const char* Describe(ViewKind kind) {
    switch (kind) {
        case ViewKind::Any:
            return "any view";
        case ViewKind::Sprite:
            return "a sprite";
        case ViewKind::MovieClip:
            return "a movie clip";
    }
    return "";
}

std::string Describe(const PhysicsObject& object) {
    // The tests run in this order and the first that holds gives the phrase, so an object passing
    // several tests is named by the earliest one.
    if (object.IsNone()) {
        return "nothing";
    }
    if (object.IsMarker()) {
        return "a marker";
    }
    if (object.IsBody()) {
        return "a body";
    }
    if (object.Points()) {
        return "a ground outline";
    }
    if (object.As<SnotData>()) {
        return "a rope";
    }
    if (object.As<LianaData>()) {
        return "a vine";
    }
    return "an object of another kind";
}

std::string Describe(const Node& view) {
    // MovieClip is tested before Sprite because a movie clip is also a sprite; in the other order
    // every movie clip would be reported as "a sprite".
    if (dynamic_cast<const Pelmora2D::Visual::MovieClip*>(&view) != nullptr) {
        return "a movie clip";
    }
    if (dynamic_cast<const Pelmora2D::Visual::Sprite*>(&view) != nullptr) {
        return "a sprite";
    }
    if (dynamic_cast<const Pelmora2D::Visual::IAnimatedNode*>(&view) != nullptr) {
        return "a composite timeline clip";
    }
    // An exact type match, so a Node subclass not caught above falls through to the last phrase.
    if (typeid(view) == typeid(Node)) {
        // What the clip catalog gives for a name no art section knows.
        return "an empty node (no art has that name)";
    }
    return "a node of another kind";
}

// The item an error names: "body item 'block' at (16, 3)".
std::string ItemOf(const Hashtable* item, const Hashtable* config) {
    // Prefers the item, whose name carries its position. Without one it uses the config alone, and
    // with neither it uses the bare word "item".
    if (item != nullptr) {
        return ItemValues::ItemName(*item);
    }
    if (config != nullptr) {
        return Content::LevelRules::ItemName(*config, std::nullopt);
    }
    return "item";
}

std::string ViewTypeOf(const LevelBuilderBase& builder, const Hashtable* config) {
    // A view type "stone" gives "'stone'"; no config or no view type gives "none".
    const std::optional<std::string> viewType =
        config != nullptr ? builder.GetViewType(*config) : std::nullopt;
    return viewType ? "'" + *viewType + "'" : std::string("none");
}

// "The body item 'block' at (16, 3) names the clip type DestroyOnHitClip, which ".
std::string Opening(const std::optional<std::string>& className, const Hashtable* item,
                    const Hashtable* config) {
    return "The " + ItemOf(item, config) +
           (className ? " names the clip type " + *className + ", which "
                      : std::string(" asks for a plain body clip, which "));
}

// Because it is noreturn, Create can call it inside an if without a return after it.
[[noreturn]] void ThrowWrongObject(const std::optional<std::string>& className, ObjectKind kind,
                                   const PhysicsObject& object, const Hashtable* item,
                                   const Hashtable* config) {
    throw Pelmora2D::InvalidDataException(Opening(className, item, config) + "is made on " + Describe(kind) +
                                          ", but the item makes " + Describe(object) + ".");
}

}  // namespace

std::shared_ptr<BodyClip> BodyClipFactory::Create(const std::optional<std::string>& className,
                                                  LevelBuilderBase& builder, const PhysicsObject& object,
                                                  NodePtr clip, std::shared_ptr<Hashtable> config,
                                                  const Hashtable* item) {
    if (!className) {
        // With no class name only the Body rule applies; no view kind is checked.
        if (!Fits(ObjectKind::Body, object)) {
            ThrowWrongObject(className, ObjectKind::Body, object, item, config.get());
        }
        return BodyClip::Create<BodyClip>(builder, object.Body(), std::move(clip), std::move(config));
    }
    // An unknown name returns null instead of throwing, so the caller decides what the item
    // becomes.
    const Entry* entry = Find(*className);
    if (entry == nullptr) {
        return nullptr;
    }
    if (!Fits(entry->Object, object)) {
        ThrowWrongObject(className, entry->Object, object, item, config.get());
    }
    // ShowsOwnLook is asked only when the row sets it. When it returns true the item's view is
    // replaced by the class, so its kind does not matter.
    const bool ownLook = entry->ShowsOwnLook != nullptr && entry->ShowsOwnLook(builder);
    // A null clip fails every kind but Any, and the message then reads "the item has no view".
    if (!ownLook && !Fits(entry->View, clip.get())) {
        throw Pelmora2D::InvalidDataException(
            Opening(className, item, config.get()) + "needs " + Describe(entry->View) +
            " for its view, but " +
            (clip ? "its view type " + ViewTypeOf(builder, config.get()) + " makes " + Describe(*clip)
                  : std::string("the item has no view")) +
            ".");
    }
    // The raw pointer is taken before the move so that, after Make, a swapped-in look can be told
    // apart from the item's own view.
    const Node* given = clip.get();
    std::shared_ptr<BodyClip> made = entry->Make(builder, object, std::move(clip), config);
    const NodePtr held = made->Clip();
    // Rechecked only for LookAfterViewType rows, and only when the clip held differs from the one
    // given; a held null fails every kind but Any and is reported as "missing".
    if (entry->LookAfterViewType && held.get() != given && !Fits(entry->View, held.get())) {
        throw Pelmora2D::InvalidDataException(
            Opening(className, item, config.get()) + "needs " + Describe(entry->View) +
            " for its view, but the look it takes for this chapter after its view type " +
            ViewTypeOf(builder, config.get()) + " is " + (held ? Describe(*held) : std::string("missing")) +
            ".");
    }
    return made;
}

const BodyClipFactory::Entry* BodyClipFactory::Find(std::string_view className) {
    // A linear search over ClassCount entries with exact, case-sensitive comparison; the first
    // matching row wins.
    const auto& table = Table();
    auto found = std::find_if(table.begin(), table.end(),
                              [className](const Entry& entry) { return entry.Name == className; });
    return found != table.end() ? &*found : nullptr;
}

}  // namespace Velvane::Gameplay
