#include "engine/util/ColorExtensions.h"

#include <algorithm>

#include "engine/util/Exceptions.h"
#include "engine/util/Numbers.h"

namespace Pelmora2D::Util::Extensions::ColorExtensions {

using Graphics::Color;
using Graphics::ColorDiff;

namespace {

// What the invariant number parser skips around the digits (trailing NULs included).
constexpr std::string_view kWhiteSpace{" \t\n\v\f\r\0", 7};

}  // namespace

Color ToColor(std::string_view text) {
    if (!text.empty() && text.front() == '#') {
        text.remove_prefix(1);
    }
    std::uint32_t value = Numbers::ParseHexUInt32(text);
    // The form is told by the number of digits; the white space the parser allows around them
    // must not change it (" FF0000 " is opaque red, not a transparent ARGB value).
    std::size_t first = text.find_first_not_of(kWhiteSpace);
    std::size_t digits = first == std::string_view::npos ? 0 : text.find_last_not_of(kWhiteSpace) - first + 1;
    if (digits == 8) {
        return ToARGBColor(value);
    }
    if (digits == 6) {
        return ToRGBColor(value);
    }
    // The typo is part of the message users and logs have always shown.
    throw InvalidOperationException("Invald hex representation of an ARGB or RGB color value.");
}

Color ToRGBColor(std::uint32_t rgb) noexcept {
    return Color(static_cast<int>((rgb >> 16) & 0xFFu), static_cast<int>((rgb >> 8) & 0xFFu),
                 static_cast<int>(rgb & 0xFFu));
}

Color ToARGBColor(std::uint32_t argb) noexcept {
    return Color(static_cast<int>((argb >> 16) & 0xFFu), static_cast<int>((argb >> 8) & 0xFFu),
                 static_cast<int>(argb & 0xFFu), static_cast<int>(argb >> 24));
}

Color ChangeAlpha(Color color, float alpha) noexcept {
    Color result = color;
    result.SetA(static_cast<std::uint8_t>(Numbers::TruncateToInt(alpha * 255.0f) & 0xFF));
    return result;
}

ColorDiff Sub(Color a, Color b) noexcept {
    return {a.R() - b.R(), a.G() - b.G(), a.B() - b.B(), a.A() - b.A()};
}

Color Add(Color color, ColorDiff diff) noexcept {
    // In 64 bits: a scaled difference may lie anywhere in the int range.
    auto add = [](std::uint8_t c, std::int32_t d) {
        return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{c} + d, 0, 255));
    };
    return Color(add(color.R(), diff.R), add(color.G(), diff.G), add(color.B(), diff.B),
                 add(color.A(), diff.A));
}

Color Mult(Color a, Color b) noexcept {
    auto mult = [](std::uint8_t x, std::uint8_t y) {
        return Numbers::TruncateToInt(static_cast<float>(x) * static_cast<float>(y) / 255.0f);
    };
    return Color(mult(a.R(), b.R()), mult(a.G(), b.G()), mult(a.B(), b.B()), mult(a.A(), b.A()));
}

}  // namespace Pelmora2D::Util::Extensions::ColorExtensions
