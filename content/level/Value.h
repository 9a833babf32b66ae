#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/util/Object.h"
#include "engine/util/Vector.h"

namespace Velvane::Content {

class Hashtable;
class List;
class Level;

// One value of a level's tree and of an item's property bag: absent, a text (numbers and flags
// stay text until a getter reads them), a boolean (the game's own flags, such as "hasDust"), a
// point, or a reference to a shared object: a nested bag, a list, a level record, or any object of
// the game that derives from Pelmora2D::Object (a body, a joint, a level object). Copies share the
// referenced object.
class Value {
public:
    Value() noexcept = default;
    Value(std::nullptr_t) noexcept {}                           // NOLINT(google-explicit-constructor): absent
    Value(std::string text) : data_(std::move(text)) {}         // NOLINT(google-explicit-constructor)
    Value(std::string_view text) : data_(std::string(text)) {}  // NOLINT(google-explicit-constructor)
    Value(const char* text) : data_(std::string(text)) {}       // NOLINT(google-explicit-constructor)
    Value(bool flag) noexcept : data_(flag) {}                  // NOLINT(google-explicit-constructor)
    // Numbers are stored as text, as a level file gives them; refusing them here keeps an int from
    // turning silently into a boolean.
    template <class T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>, int> = 0>
    Value(T) = delete;
    Value(Pelmora2D::Vector2 point) noexcept : data_(point) {}  // NOLINT(google-explicit-constructor)
    // A null reference is an absent value.
    template <class T, class = std::enable_if_t<std::is_base_of_v<Pelmora2D::Object, T>>>
    Value(std::shared_ptr<T> object) {  // NOLINT(google-explicit-constructor)
        if (object != nullptr) {
            data_ = std::shared_ptr<Pelmora2D::Object>(std::move(object));
        }
    }

    bool IsNull() const noexcept { return std::holds_alternative<std::monostate>(data_); }

    // Each of these is null when the value is of another kind.
    const std::string* Text() const noexcept { return std::get_if<std::string>(&data_); }
    const bool* Boolean() const noexcept { return std::get_if<bool>(&data_); }
    const Pelmora2D::Vector2* Point() const noexcept { return std::get_if<Pelmora2D::Vector2>(&data_); }
    std::shared_ptr<Pelmora2D::Object> ObjectReference() const noexcept;

    // The referenced object when it is a T (or derives from it), else null.
    template <class T>
    std::shared_ptr<T> As() const noexcept {
        return std::dynamic_pointer_cast<T>(ObjectReference());
    }
    std::shared_ptr<Hashtable> AsHashtable() const noexcept;
    std::shared_ptr<List> AsList() const noexcept;
    std::shared_ptr<Level> AsLevel() const noexcept;

    // The name of the value's kind in messages: "null", "String", "Boolean", "FlashPoint", or the
    // referenced object's type name ("Hashtable", "List", "Level", ...).
    std::string TypeName() const;

    // The value as a diagnostic text: the text itself, "True"/"False", "<x, y>" for a point, an
    // object's own ToString, and the empty text for an absent value.
    std::string ToString() const;

    // Texts, booleans and points compare by value, objects by identity.
    friend bool operator==(const Value& a, const Value& b) noexcept { return a.data_ == b.data_; }

private:
    std::variant<std::monostate, std::string, bool, Pelmora2D::Vector2, std::shared_ptr<Pelmora2D::Object>>
        data_;
};

}  // namespace Velvane::Content
