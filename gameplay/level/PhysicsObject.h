#pragma once

#include <memory>
#include <utility>
#include <variant>
#include <vector>

#include "engine/util/Object.h"
#include "engine/util/Vector.h"
#include "gameplay/physics/BodyHandle.h"

namespace Velvane::Gameplay {

// What an item processor made of a level item, handed with the item to the body-clip factory:
// nothing; a body; an outline (a list of points, metres); a marker, which carries no physics but
// asks for the item's clip and body clip; or an object of the game's own (a built rope).
class PhysicsObject {
public:
    using Outline = std::vector<Pelmora2D::Vector2>;
    struct Marker {
        friend bool operator==(Marker, Marker) noexcept { return true; }
    };

    PhysicsObject() = default;
    PhysicsObject(BodyHandle body) : value_(std::move(body)) {}  // NOLINT(google-explicit-constructor)
    PhysicsObject(std::shared_ptr<const Outline> outline)        // NOLINT(google-explicit-constructor)
        : value_(std::move(outline)) {}
    PhysicsObject(Marker marker) : value_(marker) {}  // NOLINT(google-explicit-constructor)
    PhysicsObject(std::shared_ptr<Pelmora2D::Object> object)  // NOLINT(google-explicit-constructor)
        : value_(std::move(object)) {}

    static PhysicsObject MakeMarker() { return PhysicsObject(Marker{}); }

    bool IsNone() const noexcept { return std::holds_alternative<std::monostate>(value_); }
    bool IsMarker() const noexcept { return std::holds_alternative<Marker>(value_); }
    // The body, or an empty handle when the object is something else.
    BodyHandle Body() const {
        const BodyHandle* body = std::get_if<BodyHandle>(&value_);
        return body != nullptr ? *body : BodyHandle();
    }
    bool IsBody() const noexcept { return std::holds_alternative<BodyHandle>(value_); }
    // The outline, or null.
    std::shared_ptr<const Outline> Points() const {
        const auto* outline = std::get_if<std::shared_ptr<const Outline>>(&value_);
        return outline != nullptr ? *outline : nullptr;
    }
    // The object when it is a T, or null.
    template <class T>
    std::shared_ptr<T> As() const {
        const auto* object = std::get_if<std::shared_ptr<Pelmora2D::Object>>(&value_);
        return object != nullptr ? std::dynamic_pointer_cast<T>(*object) : nullptr;
    }

private:
    std::variant<std::monostate, BodyHandle, std::shared_ptr<const Outline>, Marker,
                 std::shared_ptr<Pelmora2D::Object>>
        value_;
};

}  // namespace Velvane::Gameplay
