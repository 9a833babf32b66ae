/*
 * Implements the typed reads of level item values over Content::Hashtable. The required getters
 * share one template, Required. It fetches the value at a path with the bag's failing lookup and
 * asks it for one kind through a Value accessor. On a mismatch it throws an InvalidCastException
 * naming the path and both kinds. The optional finders go through Find and Has instead, so a
 * missing key gives none rather than an exception.
 */
#include "gameplay/level/ItemValues.h"

#include <type_traits>

#include "content/level/Hashtable.h"
#include "content/level/LevelRules.h"
#include "content/level/List.h"
#include "content/level/Value.h"
#include "engine/util/Exceptions.h"
#include "engine/util/Numbers.h"

namespace Velvane::Gameplay::ItemValues {

namespace {

// Shared failure of the required getters: GetText on "config/type" holding a number reports that
// `config/type` is that number's TypeName, not a String.
[[noreturn]] void WrongKind(std::string_view path, const Content::Value& value, std::string_view wanted) {
    throw Pelmora2D::InvalidCastException("Hashtable key `" + std::string(path) + "` is a " +
                                          value.TypeName() + ", not a " + std::string(wanted) + ".");
}

// The value at path as the accessor Take reads it (a pointer into the value or a shared pointer,
// null for another kind); what a pointer points to is copied out before the value goes.
template <auto Take>
auto Required(const Content::Hashtable& bag, std::string_view path, std::string_view wanted) {
    // The value is held here by copy, so a pointer that Take returns into it stays valid until it
    // is copied out below.
    const Content::Value value = bag.GetObject(path, true);
    auto found = (value.*Take)();
    if (!found) {
        WrongKind(path, value, wanted);
    }
    // Pointer accessors such as Text are dereferenced into a returned copy; shared-pointer
    // accessors such as AsHashtable return the pointer itself.
    if constexpr (std::is_pointer_v<decltype(found)>) {
        return *found;
    } else {
        return found;
    }
}

}  // namespace

std::shared_ptr<Content::Hashtable> GetBag(const Content::Hashtable& bag, std::string_view path) {
    return Required<&Content::Value::AsHashtable>(bag, path, "Hashtable");
}

std::shared_ptr<Content::List> GetList(const Content::Hashtable& bag, std::string_view path) {
    return Required<&Content::Value::AsList>(bag, path, "List");
}

Pelmora2D::Vector2 GetVector(const Content::Hashtable& bag, std::string_view path) {
    return Required<&Content::Value::Point>(bag, path, "FlashPoint");
}

std::string GetText(const Content::Hashtable& bag, std::string_view path) {
    return Required<&Content::Value::Text>(bag, path, "String");
}

bool Has(const Content::Hashtable& bag, std::string_view key) {
    const Content::Value* value = bag.Find(key);
    return value != nullptr && !value->IsNull();
}

std::optional<std::string> FindText(const Content::Hashtable& bag, std::string_view key) {
    const Content::Value* value = bag.Find(key);
    // A key that holds a number or another non-text value also gives none, where GetText would
    // throw.
    if (value == nullptr || value->Text() == nullptr) {
        return std::nullopt;
    }
    return *value->Text();
}

std::optional<float> FindFloat(const Content::Hashtable& bag, std::string_view key) {
    if (!Has(bag, key)) {
        return std::nullopt;
    }
    // Has has ruled out a missing or null value, so GetFloat sees a real one; what it does with a
    // non-number is its own.
    return bag.GetFloat(key);
}

std::optional<std::int32_t> FindInt(const Content::Hashtable& bag, std::string_view key) {
    if (!Has(bag, key)) {
        return std::nullopt;
    }
    return bag.GetInt(key);
}

std::string ItemName(const Content::Hashtable& item) {
    return Content::LevelRules::ItemName(item);
}

std::string ItemName(const Content::Hashtable& config, Pelmora2D::Vector2 position) {
    return Content::LevelRules::ItemName(config, position);
}

// Tried in the order flag, text, null: the text " True " goes to ParseBoolean, while a number or a
// list reaches the throw.
bool ToBoolean(const Content::Value& value) {
    if (const bool* flag = value.Boolean()) {
        return *flag;
    }
    if (const std::string* text = value.Text()) {
        return Pelmora2D::Numbers::ParseBoolean(*text);
    }
    if (value.IsNull()) {
        return false;
    }
    throw Pelmora2D::InvalidCastException("Unable to cast object of type '" + value.TypeName() +
                                          "' to type 'Boolean'.");
}

// A missing key is false without conversion; a present null becomes false in ToBoolean, and text
// other than true or false throws there.
bool IsTrue(const Content::Hashtable& bag, std::string_view key) {
    const Content::Value* value = bag.Find(key);
    return value != nullptr && ToBoolean(*value);
}

}  // namespace Velvane::Gameplay::ItemValues
