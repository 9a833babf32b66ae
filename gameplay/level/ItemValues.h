#pragma once

#include <cstdint>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>

#include "engine/util/Vector.h"

namespace Velvane::Content {
class Hashtable;
class List;
class Value;
}  // namespace Velvane::Content

// Typed reads of level item values that the builder and the level objects share. Required values
// that are missing raise the bag's KeyNotFoundException; values of the wrong kind an
// InvalidCastException naming the key.
namespace Velvane::Gameplay::ItemValues {

// Level files give angles in degrees: degrees x pi / 180, single precision.
constexpr float DegreesToRadians(float degrees) noexcept {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

std::shared_ptr<Content::Hashtable> GetBag(const Content::Hashtable& bag, std::string_view path);
std::shared_ptr<Content::List> GetList(const Content::Hashtable& bag, std::string_view path);
Pelmora2D::Vector2 GetVector(const Content::Hashtable& bag, std::string_view path);
std::string GetText(const Content::Hashtable& bag, std::string_view path);
// Whether the key holds a value: a key whose member is typed "null" in the level file counts as
// missing, like an absent key. The presence-only keys ("dynamic", "createClip"...) and the
// optional numbers read this way; "noShadow", "sticky" and "base" count by the key alone.
bool Has(const Content::Hashtable& bag, std::string_view key);
// The text under key when the bag has the key and its value is text; none otherwise.
std::optional<std::string> FindText(const Content::Hashtable& bag, std::string_view key);
// An optional number: none when the key is missing or null, else the bag's typed read of it.
std::optional<float> FindFloat(const Content::Hashtable& bag, std::string_view key);
std::optional<std::int32_t> FindInt(const Content::Hashtable& bag, std::string_view key);
// How messages name a level item: its "config/type" and "id" and where it stands, as in
// "circle item 'ball' at (30, 18)"; whatever the item lacks is left out. Never fails. Level objects
// name theirs from their config and where their body was placed.
std::string ItemName(const Content::Hashtable& item);
std::string ItemName(const Content::Hashtable& config, Pelmora2D::Vector2 position);
// The general boolean conversion of a value: a flag as it is, a text "true" or "false" in any case
// with white space around (anything else a FormatException), an absent value false.
bool ToBoolean(const Content::Value& value);
// The key is present and its value converts to true.
bool IsTrue(const Content::Hashtable& bag, std::string_view key);

}  // namespace Velvane::Gameplay::ItemValues
