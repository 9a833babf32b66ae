/*
 * Holds Value's out-of-line members. ObjectReference pulls the shared object out of the variant,
 * and the typed accessors cast it through As<T>. Two visitors turn each alternative into a kind
 * name or a diagnostic text.
 */
#include "content/level/Value.h"

#include "content/level/Hashtable.h"
#include "content/level/Level.h"
#include "content/level/List.h"
#include "engine/util/Numbers.h"

namespace Velvane::Content {

std::shared_ptr<Pelmora2D::Object> Value::ObjectReference() const noexcept {
    const auto* object = std::get_if<std::shared_ptr<Pelmora2D::Object>>(&data_);
    // get_if gives null for every non-object alternative, so texts, flags and points all yield a
    // null reference and As<T> then gives null too.
    return object != nullptr ? *object : nullptr;
}

std::shared_ptr<Hashtable> Value::AsHashtable() const noexcept {
    return As<Hashtable>();
}
std::shared_ptr<List> Value::AsList() const noexcept {
    return As<List>();
}
std::shared_ptr<Level> Value::AsLevel() const noexcept {
    return As<Level>();
}

std::string Value::TypeName() const {
    struct Visitor {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(const std::string&) const { return "String"; }
        std::string operator()(bool) const { return "Boolean"; }
        std::string operator()(Pelmora2D::Vector2) const { return "FlashPoint"; }
        // The shared_ptr constructor stores an object only when it is non-null, so this
        // dereference and the one in ToString reach a live object.
        std::string operator()(const std::shared_ptr<Pelmora2D::Object>& object) const {
            return Pelmora2D::TypeNameOf(*object);
        }
    };
    return std::visit(Visitor{}, data_);
}

std::string Value::ToString() const {
    struct Visitor {
        // An absent value renders as the empty text, while TypeName names it "null".
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(const std::string& text) const { return text; }
        std::string operator()(bool flag) const { return flag ? "True" : "False"; }
        std::string operator()(Pelmora2D::Vector2 point) const {
            return "<" + Pelmora2D::Numbers::FormatFloat(point.X) + ", " +
                   Pelmora2D::Numbers::FormatFloat(point.Y) + ">";
        }
        std::string operator()(const std::shared_ptr<Pelmora2D::Object>& object) const {
            return object->ToString();
        }
    };
    return std::visit(Visitor{}, data_);
}

}  // namespace Velvane::Content
