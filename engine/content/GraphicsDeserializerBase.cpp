/*
 * Parses the text of graphics XML attributes. Split cuts a string into views of the input without
 * copying, so its parts live only as long as the text passed in. Rectangles are split at ' ' and
 * then at 'x' for the size, vectors at ','. Each number is read through the Numbers helpers and
 * ToSingle.
 */
#include "engine/content/GraphicsDeserializerBase.h"

#include <vector>

#include "engine/content/detail/XmlFile.h"
#include "engine/util/Exceptions.h"
#include "engine/util/Numbers.h"

namespace Pelmora2D::Content {

namespace {

constexpr const char* kIndexOutOfRange = "Index was outside the bounds of the array.";

// Every part between separators, empty ones included ("a  b" split at ' ' has three parts).
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            // The last part is always pushed, so the result is never empty: "" gives one empty
            // part and "a," gives "a" and "".
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace

std::shared_ptr<const Collections::StringDictionary> GraphicsDeserializerBase::GetConfig(
    const pugi::xml_node& element) {
    pugi::xml_node config = detail::FirstElement(element, "config");
    if (!config) {
        return nullptr;
    }
    auto settings = std::make_shared<Collections::StringDictionary>();
    // Values are copied into the dictionary as strings; the returned dictionary is a fresh one for
    // each call.
    for (pugi::xml_attribute attribute : config.attributes()) {
        (*settings)[attribute.name()] = attribute.value();
    }
    return settings;
}

Rectangle GraphicsDeserializerBase::RectFromString(std::string_view text) {
    // Only the exact, lowercase text "null" is treated as the zero rectangle.
    if (text == "null") {
        return {};
    }
    std::vector<std::string_view> parts = Split(text, ' ');
    // The position is parsed before the size is checked, so a bad position fails first with its
    // own exception; "10,20" alone fails at the next check.
    Vector2 position = VectorFromString(parts[0]);
    if (parts.size() < 2) {
        throw IndexOutOfRangeException(kIndexOutOfRange);
    }
    // "30x40" gives "30" and "40"; a third part, as in "30x40x5", is ignored.
    std::vector<std::string_view> size = Split(parts[1], 'x');
    if (size.size() < 2) {
        throw IndexOutOfRangeException(kIndexOutOfRange);
    }
    Rectangle rect;
    rect.X = Numbers::TruncateToInt(position.X);
    rect.Y = Numbers::TruncateToInt(position.Y);
    rect.Width = Numbers::ParseInt32(size[0]);
    rect.Height = Numbers::ParseInt32(size[1]);
    return rect;
}

Vector2 GraphicsDeserializerBase::VectorFromString(std::string_view text) {
    if (text == "null") {
        return {};
    }
    std::vector<std::string_view> parts = Split(text, ',');
    // "5" has one part and throws; "1,2,3" reads as (1, 2).
    if (parts.size() < 2) {
        throw IndexOutOfRangeException(kIndexOutOfRange);
    }
    return Vector2{ToSingle(parts[0]), ToSingle(parts[1])};
}

float GraphicsDeserializerBase::ToSingle(std::optional<std::string_view> text) {
    // Only a missing value reads as 0; present text, even empty, goes to the parser.
    if (!text.has_value()) {
        return 0;
    }
    return Numbers::ParseFloat(*text);
}

std::int32_t GraphicsDeserializerBase::ToInt(std::string_view text) {
    if (text.empty()) {
        throw IndexOutOfRangeException(kIndexOutOfRange);
    }
    if (text.front() == '#') {
        // The hex value is reinterpreted, not range-checked: "#FFFFFFFF" gives -1.
        return static_cast<std::int32_t>(Numbers::ParseHexUInt32(text.substr(1)));
    }
    return Numbers::ParseInt32(text);
}

}  // namespace Pelmora2D::Content
