#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/content/IGraphicsDeserializer.h"
#include "engine/util/DoubleSourceDictionary.h"
#include "engine/util/Rectangle.h"
#include "engine/util/Vector.h"

namespace Pelmora2D::Content {

// The value readers shared by the graphics deserializers. Numbers are read invariantly (blanks
// around, sign, decimal point, exponent, "," as group separator); malformed numbers are a
// FormatException, integers beyond 32 bits an OverflowException, missing parts of a vector or
// rectangle an IndexOutOfRangeException.
class GraphicsDeserializerBase : public IGraphicsDeserializer {
public:
    // The attributes of element's first "config" child, or nullptr when it has none.
    static std::shared_ptr<const Collections::StringDictionary> GetConfig(const pugi::xml_node& element);

    // "x,y WxH" with a fractional position truncated toward zero ("-10.7,20.9 30x40" gives -10, 20,
    // 30, 40); "null" is the zero rectangle.
    static Rectangle RectFromString(std::string_view text);

    // "x,y"; parts after the second are ignored; "null" is (0, 0).
    static Vector2 VectorFromString(std::string_view text);

    // A float; no text reads as 0.
    static float ToSingle(std::optional<std::string_view> text);

    // A decimal integer, or "#" and hexadecimal digits (the value's bits as they are); empty text
    // is an IndexOutOfRangeException.
    static std::int32_t ToInt(std::string_view text);

};

}  // namespace Pelmora2D::Content
