#pragma once

#include <string>
#include <utility>

#include "gameplay/level/PhysicsObject.h"

namespace Velvane::Content {
class Hashtable;
}

namespace Velvane::Gameplay {

class LevelBuilderBase;

// Makes the physics of the level items whose "config/type" is its Type. The builder then makes the
// item's clip and body clip for whatever it returns that is not none.
class TypeProcessorBase {
public:
    TypeProcessorBase(std::string type, LevelBuilderBase& builder) : type_(std::move(type)), builder_(builder) {}
    virtual ~TypeProcessorBase() = default;
    TypeProcessorBase(const TypeProcessorBase&) = delete;
    TypeProcessorBase& operator=(const TypeProcessorBase&) = delete;

    const std::string& Type() const noexcept { return type_; }
    LevelBuilderBase& Builder() const noexcept { return builder_; }

    // None in the base.
    virtual PhysicsObject ProcessItem(Content::Hashtable& /*item*/) { return {}; }

private:
    std::string type_;
    LevelBuilderBase& builder_;
};

}  // namespace Velvane::Gameplay
