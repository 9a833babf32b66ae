#include "gameplay/level/ItemValues.h"

#include "content/level/Hashtable.h"
#include "content/level/List.h"
#include "content/level/Value.h"
#include "engine/util/Exceptions.h"
#include "engine/util/Numbers.h"

namespace Velvane::Gameplay::ItemValues {

namespace {

[[noreturn]] void WrongKind(std::string_view path, const Content::Value& value, std::string_view wanted) {
    throw Pelmora2D::InvalidCastException("Hashtable key `" + std::string(path) + "` is a " + value.TypeName() +
                                          ", not a " + std::string(wanted) + ".");
}

}  // namespace

std::shared_ptr<Content::Hashtable> GetBag(const Content::Hashtable& bag, std::string_view path) {
    Content::Value value = bag.GetObject(path, true);
    auto found = value.AsHashtable();
    if (!found) {
        WrongKind(path, value, "Hashtable");
    }
    return found;
}

std::shared_ptr<Content::List> GetList(const Content::Hashtable& bag, std::string_view path) {
    Content::Value value = bag.GetObject(path, true);
    auto found = value.AsList();
    if (!found) {
        WrongKind(path, value, "List");
    }
    return found;
}

Pelmora2D::Vector2 GetVector(const Content::Hashtable& bag, std::string_view path) {
    Content::Value value = bag.GetObject(path, true);
    const Pelmora2D::Vector2* point = value.Point();
    if (point == nullptr) {
        WrongKind(path, value, "FlashPoint");
    }
    return *point;
}

std::string GetText(const Content::Hashtable& bag, std::string_view path) {
    Content::Value value = bag.GetObject(path, true);
    const std::string* text = value.Text();
    if (text == nullptr) {
        WrongKind(path, value, "String");
    }
    return *text;
}

std::optional<std::string> FindText(const Content::Hashtable& bag, std::string_view key) {
    const Content::Value* value = bag.Find(key);
    if (value == nullptr || value->Text() == nullptr) {
        return std::nullopt;
    }
    return *value->Text();
}

std::optional<float> FindFloat(const Content::Hashtable& bag, std::string_view key) {
    if (!bag.ContainsKey(key)) {
        return std::nullopt;
    }
    return bag.GetFloat(key);
}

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

bool IsTrue(const Content::Hashtable& bag, std::string_view key) {
    const Content::Value* value = bag.Find(key);
    return value != nullptr && ToBoolean(*value);
}

}  // namespace Velvane::Gameplay::ItemValues
