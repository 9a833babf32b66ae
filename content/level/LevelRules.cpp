#include "content/level/LevelRules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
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

// The range a member keeps for its meaning, in its own unit: Least to Most, or, for a factor the
// game divides by, Least to Most in size either way.
struct Range {
    std::string_view Key;
    double Least;
    double Most;
    bool EitherSign;
    std::string_view What;
    std::string_view Unit;  // after the bounds, with its leading space; empty when none
};

constexpr float kTurn = MaxAngleDegrees;
constexpr float kSpeed = MaxTurningSpeed;
constexpr double kNoEnd = std::numeric_limits<double>::infinity();
// Members of the number vocabulary with a range.
constexpr std::array<Range, 14> kNumberRanges{{
    // Degrees, which the game turns into radians (times pi) and into view and joint angles.
    {"rotation", -kTurn, kTurn, false, "an angle", " degrees"},
    {"rotationOffset", -kTurn, kTurn, false, "an angle", " degrees"},
    {"lowerAngle", -kTurn, kTurn, false, "an angle", " degrees"},
    {"upperAngle", -kTurn, kTurn, false, "an angle", " degrees"},
    {"angleOffset", -kTurn, kTurn, false, "an angle", " degrees"},
    // Speeds a body or a view turns at: a motor's in radians per second; a leaf's sway and a
    // background's turn in steps of their own, added up frame by frame.
    {"motorSpeed", -kSpeed, kSpeed, false, "a turning speed", " radians per second"},
    {"rotationSpeed", -kSpeed, kSpeed, false, "a turning speed", ""},
    {"speed", -kSpeed, kSpeed, false, "a turning speed", ""},
    // Box2D clamps a motor's impulse between minus and plus the torque times the step: a negative
    // torque pushes without end.
    {"maxMotorTorque", 0, MaxMotorTorque, false, "a motor torque", " N m"},
    // The track a block slides along runs from -3.4 to 3.4 m times it, a minimum below its maximum.
    {"scaleX", 0, MaxScaleFactor, false, "a block's scale factor", ""},
    // A background's scale is divided by it.
    {"initialScale", LeastScaleFactor, MaxScaleFactor, true, "a scale factor", ""},
    // Box2D mixes two touching shapes' frictions as the square root of their product (NaN for a
    // negative one) and divides a body's spin by 1 + step x damping every step (by 0, or growing
    // without end, for a negative damping).
    {"friction", 0, kNoEnd, false, "a friction", ""},
    {"restitution", 0, MaxRestitution, false, "a restitution", ""},
    {"angularDamping", 0, kNoEnd, false, "a damping", ""},
}};
// The scale of a view, each coordinate: a spring's suck range, throat and push are multiplied by
// it, a rotator divides a touch's distance by it.
constexpr Range kScaleRange{kScaleKey, LeastScaleFactor, MaxScaleFactor, true, "a scale factor", ""};

// Members read as integers, with the range the game can use; Parent, when given, is how the name
// of the bag holding the member begins.
struct IntegerRange {
    Range Bounds;
    std::string_view Parent;
};
constexpr double kInt32Least = std::numeric_limits<std::int32_t>::min();
constexpr double kInt32Most = std::numeric_limits<std::int32_t>::max();
constexpr std::array<IntegerRange, 6> kIntegerRanges{{
    // A layer, of which the game also makes the layers next to it (a flower's head goes one below).
    {{"z", -MaxLayer, MaxLayer, false, "a layer", ""}, ""},
    // Bits: any value of the type the getter reads.
    {{"categoryBits", kInt32Least, kInt32Most, false, "a 32-bit integer", ""}, ""},
    {{"maskBits", kInt32Least, kInt32Most, false, "a 32-bit integer", ""}, ""},
    {{"alpha", kInt32Least, kInt32Most, false, "a 32-bit integer", ""}, ""},
    {{"filterGroup", std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max(),
      false, "a 16-bit integer", ""},
     ""},
    // A hint's text colour, 0xRRGGBB written in decimal (a portal's or a background's is text).
    {{"color", 0, std::numeric_limits<std::uint32_t>::max(), false, "a 32-bit unsigned integer", ""},
     "textData"},
}};

template <std::size_t N>
bool Holds(const std::array<std::string_view, N>& keys, std::string_view key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

const Range* RangeOf(std::string_view key) {
    for (const Range& range : kNumberRanges) {
        if (range.Key == key) {
            return &range;
        }
    }
    return nullptr;
}

const Range* IntegerRangeOf(std::string_view key, std::string_view parent) {
    for (const IntegerRange& range : kIntegerRanges) {
        if (range.Bounds.Key == key && parent.starts_with(range.Parent)) {
            return &range.Bounds;
        }
    }
    return nullptr;
}

bool Within(const Range& range, double value) {
    const double size = range.EitherSign ? std::abs(value) : value;
    return size >= range.Least && size <= range.Most;
}

std::string Text(float value) {
    return Pelmora2D::Numbers::FormatFloat(value);
}

std::string Text(Vector2 point) {
    return "(" + Text(point.X) + ", " + Text(point.Y) + ")";
}

// A bound as written in messages: integers whole, other bounds as the float they are.
std::string BoundText(double bound) {
    if (std::abs(bound) >= 1e6 && bound == std::floor(bound)) {
        return std::to_string(static_cast<std::int64_t>(bound));
    }
    return Text(static_cast<float>(bound));
}

std::string Outside(const Range& range) {
    if (std::isinf(range.Most)) {
        return "which is outside the range of " + std::string(range.What) + ", at least " +
               BoundText(range.Least) + std::string(range.Unit);
    }
    std::string bounds = BoundText(range.Least) + " to " + BoundText(range.Most);
    if (range.EitherSign) {
        bounds = BoundText(-range.Most) + " to " + BoundText(-range.Least) + " or " + bounds;
    }
    return "which is outside the range of " + std::string(range.What) + ", " + bounds +
           std::string(range.Unit);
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

// The integer a getter would read from text: none when it is no integer (the getter's format error),
// and none with `overflow` set when it is an integer beyond 64 bits.
std::optional<std::int64_t> IntegerOf(const std::string& text, bool& overflow) {
    overflow = false;
    try {
        return Pelmora2D::Numbers::ParseInt64(text);
    } catch (const Pelmora2D::OverflowException&) {
        overflow = true;
    } catch (const std::exception&) {
    }
    return std::nullopt;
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

    // Walks the value of the member `key` of the bag `parent` (the name that bag has in its own
    // holder; empty at the top).
    void Walk(const Value& value, const Owner& owner, const std::string& path, std::string_view key,
              std::string_view parent, Unit unit) {
        if (const Vector2* point = value.Point()) {
            CheckPoint(*point, owner, path, key, unit);
        } else if (const std::string* text = value.Text()) {
            CheckText(*text, owner, path, key, parent, unit);
        } else if (const std::shared_ptr<Hashtable> bag = value.AsHashtable()) {
            for (const auto& [member, inner] : *bag) {
                // Everything in a config bag is a view setting, in level pixels.
                const Unit innerUnit = member == "config" ? Unit::Pixels : unit;
                Walk(inner, owner, Join(path, member), member, key, innerUnit);
            }
        } else if (const std::shared_ptr<List> list = value.AsList()) {
            // A list's entries stand for the list's own member ("points", "vertices"...).
            for (std::size_t i = 0; i < list->Count(); ++i) {
                Walk((*list)[i], owner, Join(path, std::to_string(i)), key, parent, unit);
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
        if (key == kScaleKey) {
            if (!Within(kScaleRange, point.X) || !Within(kScaleRange, point.Y)) {
                Fail(owner, path, Text(point), Outside(kScaleRange));
            }
        } else if (std::max(std::abs(point.X), std::abs(point.Y)) > Bound(unit)) {
            Fail(owner, path, Text(point),
                 "which lies farther from the origin than a level reaches (" + BoundText(unit) + ")");
        }
    }

    void CheckText(const std::string& text, const Owner& owner, const std::string& path, std::string_view key,
                   std::string_view parent, Unit unit) const {
        const std::string quoted = "\"" + text + "\"";
        if (key == kVectorTextKey) {
            if (const std::optional<Vector2> offset = VectorOf(text); offset && !Finite(*offset)) {
                Fail(owner, path, quoted, "which is not a finite vector");
            }
            return;
        }
        if (const Range* range = IntegerRangeOf(key, parent)) {
            bool overflow = false;
            const std::optional<std::int64_t> integer = IntegerOf(text, overflow);
            if (overflow || (integer && !Within(*range, static_cast<double>(*integer)))) {
                Fail(owner, path, quoted, Outside(*range));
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
        if (const Range* range = RangeOf(key); range != nullptr && !Within(*range, *number)) {
            Fail(owner, path, quoted, Outside(*range));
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
        if (!(*side >= MinLevelSide && *side <= MaxLevelSide)) {
            throw Pelmora2D::InvalidDataException("The level's \"" + std::string(key) + "\" is " +
                                                  Text(*side) + ", not a finite number of at least " +
                                                  Text(MinLevelSide) + " and at most " + Text(MaxLevelSide) +
                                                  " level pixels.");
        }
        levelSize = std::max(levelSize, *side);
    }
    // Without a size there is no bound to measure against; the builder refuses such a level anyway.
    Walker walker(sized ? levelSize : std::numeric_limits<float>::infinity());

    for (const auto& [key, value] : properties) {
        if (key != "backgrounds") {
            walker.Walk(value, Owner{nullptr, "The level"}, key, key, "", Walker::Unit::Pixels);
            continue;
        }
        const std::shared_ptr<List> backgrounds = value.AsList();
        if (backgrounds == nullptr) {
            walker.Walk(value, Owner{nullptr, "The level"}, key, key, "", Walker::Unit::Pixels);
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
            walker.Walk(background, Owner{nullptr, name}, "", "", "", Walker::Unit::Pixels);
        }
    }

    for (std::size_t i = 0; i < level.Items->Count(); ++i) {
        const Value& entry = (*level.Items)[i];
        const std::shared_ptr<Hashtable> layer = entry.AsHashtable();
        const Owner layerOwner{nullptr, "The layer " + std::to_string(i)};
        if (layer == nullptr) {
            walker.Walk(entry, layerOwner, "", "", "", Walker::Unit::Metres);
            continue;
        }
        for (const auto& [key, value] : *layer) {
            const std::shared_ptr<List> children = key == "children" ? value.AsList() : nullptr;
            if (children == nullptr) {
                walker.Walk(value, layerOwner, key, key, "", Walker::Unit::Metres);
                continue;
            }
            for (const Value& child : *children) {
                const std::shared_ptr<Hashtable> item = child.AsHashtable();
                walker.Walk(child, item != nullptr ? Owner{item.get(), {}} : layerOwner, "", "", "",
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
