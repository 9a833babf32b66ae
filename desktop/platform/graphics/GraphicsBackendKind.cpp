/*
 * Converts back-end kinds to and from their member names through a single table whose positions
 * equal the enum values. Parsing also accepts the numeric value written as signed decimal text.
 */
#include "desktop/platform/graphics/GraphicsBackendKind.h"

#include <array>
#include <charconv>

namespace Velvane::Desktop::Platform::Graphics {

namespace {

// The order must follow the enum values, Vulkan 0 through Software 4, because the index in this
// table is the kind.
constexpr std::array<std::string_view, 5> kNames = {"Vulkan", "Metal", "OpenGL", "Angle", "Software"};

}  // namespace

std::string ToString(GraphicsBackendKind kind) {
    auto index = static_cast<std::int32_t>(kind);
    // Casting to int first lets out-of-range values such as 7 or -1 give "?" instead of reading
    // past the table.
    if (index >= 0 && index < static_cast<std::int32_t>(kNames.size())) {
        return std::string(kNames[static_cast<std::size_t>(index)]);
    }
    return "?";
}

std::optional<GraphicsBackendKind> ParseGraphicsBackendKind(std::string_view text) noexcept {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (text == kNames[i]) {
            return static_cast<GraphicsBackendKind>(i);
        }
    }
    // Names are tried first, then the text as signed decimal: "+2" gives OpenGL and "-0" gives
    // Vulkan, while "-1" and "5" give nullopt.
    std::string_view digits = text;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    // Text such as "+", "2 " or "1-2" is rejected here, before any number is read.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    std::int32_t value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Overlong digits such as "99999999999" fail through from_chars' range error and give nullopt.
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    if (negative) {
        value = -value;
    }
    if (value < 0 || value >= static_cast<std::int32_t>(kNames.size())) {
        return std::nullopt;
    }
    return static_cast<GraphicsBackendKind>(value);
}

}  // namespace Velvane::Desktop::Platform::Graphics
