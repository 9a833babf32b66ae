#include "content/level/LevelRules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <limits>
#include <optional>
#include <string_view>

#include "engine/util/Exceptions.h"
#include "engine/util/Numbers.h"
#include "engine/visual/primitives/GraphUtil.h"

namespace Velvane::Content::LevelRules {

namespace {

using Pelmora2D::Vector2;

// The members the game reads as floats, wherever they stand in a level.
constexpr std::array<std::string_view, 23> kNumberKeys{
    "Width",          "Height",      "rotation",      "rotationOffset", "initialScale",   "scaleX",
    "radius",         "density",     "friction",      "restitution",    "angularDamping", "motorSpeed",
    "maxMotorTorque", "lowerAngle",  "upperAngle",    "speed",          "alphaStep",      "minimumAlpha",
    "maximumAlpha",   "angleOffset", "rotationSpeed", "variableSize",   "fontSize",
};
// Sizes in a config bag, in level pixels (a hint's "fontSize" is read as an integer).
constexpr std::array<std::string_view, 3> kPixelSizeKeys{"Width", "variableSize", "fontSize"};
// A size of an item or of one of its shapes, in metres.
constexpr std::string_view kMetreSizeKey = "radius";
// Points that are factors.
constexpr std::string_view kScaleKey = "scale";
// An "x,y" text read as a vector, in level pixels.
constexpr std::string_view kVectorTextKey = "moveOffset";

template <std::size_t N>
bool Holds(const std::array<std::string_view, N>& keys, std::string_view key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

std::string Text(float value) {
    return Pelmora2D::Numbers::FormatFloat(value);
}

std::string Text(Vector2 point) {
    return "(" + Text(point.X) + ", " + Text(point.Y) + ")";
}

// The number a getter would read from text, or none when it is not one (the getter then raises its
// own format error, when the game reads the member at all).
std::optional<float> NumberOf(const std::string& text) {
    try {
        return Pelmora2D::Numbers::ParseFloat(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<Vector2> VectorOf(const std::string& text) {
    try {
        return Pelmora2D::Visual::GraphUtil::StringToVector(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool Finite(Vector2 point) {
    return std::isfinite(point.X) && std::isfinite(point.Y);
}

// Whose members are being walked, for the messages: an item (named lazily, as naming reads it), a
// background, or the level's own properties.
struct Owner {
    const Hashtable* Item = nullptr;
    std::string Name;

    std::string Describe() const { return Item != nullptr ? "The " + LevelRules::ItemName(*Item) : Name; }
};

class Walker {
public:
    // Units of the members being walked: metres, or level pixels.
    enum class Unit { Metres, Pixels };

    explicit Walker(float levelSize) : levelSize_(levelSize) {}

    void Walk(const Value& value, const Owner& owner, const std::string& path, std::string_view key,
              Unit unit) {
        if (const Vector2* point = value.Point()) {
            CheckPoint(*point, owner, path, key, unit);
        } else if (const std::string* text = value.Text()) {
            CheckText(*text, owner, path, key, unit);
        } else if (const std::shared_ptr<Hashtable> bag = value.AsHashtable()) {
            for (const auto& [member, inner] : *bag) {
                // Everything in a config bag is a view setting, in level pixels.
                const Unit innerUnit = member == "config" ? Unit::Pixels : unit;
                Walk(inner, owner, Join(path, member), member, innerUnit);
            }
        } else if (const std::shared_ptr<List> list = value.AsList()) {
            // A list's entries stand for the list's own member ("points", "vertices"...).
            for (std::size_t i = 0; i < list->Count(); ++i) {
                Walk((*list)[i], owner, Join(path, std::to_string(i)), key, unit);
            }
        }
    }

private:
    static std::string Join(const std::string& path, std::string_view key) {
        return path.empty() ? std::string(key) : path + "/" + std::string(key);
    }

    // The farthest a coordinate or a size may reach in the unit.
    float Bound(Unit unit) const {
        const float pixels = MaxLevelSizes * levelSize_;
        return unit == Unit::Metres ? pixels / PixelsPerMetre : pixels;
    }

    std::string BoundText(Unit unit) const {
        return Text(MaxLevelSizes) + " level sizes, " + Text(Bound(unit)) +
               (unit == Unit::Metres ? " m" : " level pixels");
    }

    void CheckPoint(Vector2 point, const Owner& owner, const std::string& path, std::string_view key,
                    Unit unit) const {
        if (!Finite(point)) {
            Fail(owner, path, Text(point), "which is not a finite point");
        }
        if (key != kScaleKey && std::max(std::abs(point.X), std::abs(point.Y)) > Bound(unit)) {
            Fail(owner, path, Text(point),
                 "which lies farther from the origin than a level reaches (" + BoundText(unit) + ")");
        }
    }

    void CheckText(const std::string& text, const Owner& owner, const std::string& path, std::string_view key,
                   Unit unit) const {
        const std::string quoted = "\"" + text + "\"";
        if (key == kVectorTextKey) {
            if (const std::optional<Vector2> offset = VectorOf(text); offset && !Finite(*offset)) {
                Fail(owner, path, quoted, "which is not a finite vector");
            }
            return;
        }
        if (!Holds(kNumberKeys, key)) {
            return;
        }
        const std::optional<float> number = NumberOf(text);
        if (!number) {
            return;
        }
        if (!std::isfinite(*number)) {
            Fail(owner, path, quoted, "which is not a finite number");
        }
        const bool size = unit == Unit::Metres ? key == kMetreSizeKey : Holds(kPixelSizeKeys, key);
        if (size && owner.Item != nullptr && std::abs(*number) > Bound(unit)) {
            Fail(owner, path, quoted, "which is larger than a level reaches (" + BoundText(unit) + ")");
        }
    }

    [[noreturn]] static void Fail(const Owner& owner, const std::string& path, const std::string& value,
                                  const std::string& why) {
        throw Pelmora2D::InvalidDataException(owner.Describe() + " has \"" + path + "\" = " + value + ", " +
                                              why + ".");
    }

    float levelSize_;
};

// The level's "Width" or "Height" as the builder reads it: a text is parsed, another kind of
// value reads 0; none when the member is missing or null (the builder's lookup then names it).
std::optional<float> LevelSide(const Hashtable& properties, std::string_view key) {
    const Value* value = properties.Find(key);
    if (value == nullptr || value->IsNull()) {
        return std::nullopt;
    }
    const std::string* text = value->Text();
    if (text == nullptr) {
        return 0.0f;
    }
    return NumberOf(*text);
}

std::string NameOf(const Hashtable* config, const Vector2* position) {
    std::string name = "item";
    if (config != nullptr) {
        const Value* type = config->Find("type");
        if (type != nullptr && type->Text() != nullptr) {
            name = *type->Text() + " item";
        }
        const Value* id = config->Find("id");
        if (id != nullptr && id->Text() != nullptr) {
            name += " '" + *id->Text() + "'";
        }
    }
    if (position != nullptr) {
        name += " at " + Text(*position);
    }
    return name;
}

}  // namespace

void Check(const Level& level) {
    const Hashtable& properties = *level.LevelProperties;
    float levelSize = 0;
    bool sized = true;
    for (std::string_view key : {std::string_view("Width"), std::string_view("Height")}) {
        const std::optional<float> side = LevelSide(properties, key);
        if (!side) {
            sized = false;
            continue;
        }
        if (!(*side > 0 && *side <= MaxLevelSide)) {
            throw Pelmora2D::InvalidDataException("The level's \"" + std::string(key) + "\" is " +
                                                  Text(*side) + ", not a finite number above 0 and at most " +
                                                  Text(MaxLevelSide) + " level pixels.");
        }
        levelSize = std::max(levelSize, *side);
    }
    // Without a size there is no bound to measure against; the builder refuses such a level anyway.
    Walker walker(sized ? levelSize : std::numeric_limits<float>::infinity());

    for (const auto& [key, value] : properties) {
        if (key != "backgrounds") {
            walker.Walk(value, Owner{nullptr, "The level"}, key, key, Walker::Unit::Pixels);
            continue;
        }
        const std::shared_ptr<List> backgrounds = value.AsList();
        if (backgrounds == nullptr) {
            walker.Walk(value, Owner{nullptr, "The level"}, key, key, Walker::Unit::Pixels);
            continue;
        }
        for (std::size_t i = 0; i < backgrounds->Count(); ++i) {
            const Value& background = (*backgrounds)[i];
            std::string name = "The background " + std::to_string(i);
            if (const std::shared_ptr<Hashtable> bag = background.AsHashtable()) {
                const Value* type = bag->Find("type");
                if (type != nullptr && type->Text() != nullptr) {
                    name += " (" + *type->Text() + ")";
                }
            }
            walker.Walk(background, Owner{nullptr, name}, "", "", Walker::Unit::Pixels);
        }
    }

    for (std::size_t i = 0; i < level.Items->Count(); ++i) {
        const Value& entry = (*level.Items)[i];
        const std::shared_ptr<Hashtable> layer = entry.AsHashtable();
        const Owner layerOwner{nullptr, "The layer " + std::to_string(i)};
        if (layer == nullptr) {
            walker.Walk(entry, layerOwner, "", "", Walker::Unit::Metres);
            continue;
        }
        for (const auto& [key, value] : *layer) {
            const std::shared_ptr<List> children = key == "children" ? value.AsList() : nullptr;
            if (children == nullptr) {
                walker.Walk(value, layerOwner, key, key, Walker::Unit::Metres);
                continue;
            }
            for (const Value& child : *children) {
                const std::shared_ptr<Hashtable> item = child.AsHashtable();
                walker.Walk(child, item != nullptr ? Owner{item.get(), {}} : layerOwner, "", "",
                            Walker::Unit::Metres);
            }
        }
    }
}

std::string ItemName(const Hashtable& item) {
    const Value* config = item.Find("config");
    const std::shared_ptr<Hashtable> bag = config != nullptr ? config->AsHashtable() : nullptr;
    const Value* position = item.Find("position");
    return NameOf(bag.get(), position != nullptr ? position->Point() : nullptr);
}

std::string ItemName(const Hashtable& config, std::optional<Vector2> position) {
    return NameOf(&config, position ? &*position : nullptr);
}

}  // namespace Velvane::Content::LevelRules
