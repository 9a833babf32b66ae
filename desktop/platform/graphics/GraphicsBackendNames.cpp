#include "desktop/platform/graphics/GraphicsBackendNames.h"

#include <algorithm>
#include <utility>

namespace Velvane::Desktop::Platform::Graphics {

namespace {

bool EqualsIgnoreAsciiCase(std::string_view text, std::string_view lowerName) noexcept {
    return text.size() == lowerName.size() &&
           std::equal(text.begin(), text.end(), lowerName.begin(), [](char c, char lower) {
               return (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) == lower;
           });
}

}  // namespace

std::optional<GraphicsBackendKind> GraphicsBackendNames::TryParse(std::string_view text) noexcept {
    static constexpr std::pair<std::string_view, GraphicsBackendKind> kNames[] = {
        {"vulkan", GraphicsBackendKind::Vulkan}, {"metal", GraphicsBackendKind::Metal},
        {"gl", GraphicsBackendKind::OpenGL},     {"opengl", GraphicsBackendKind::OpenGL},
        {"angle", GraphicsBackendKind::Angle},   {"software", GraphicsBackendKind::Software},
    };
    for (const auto& [name, kind] : kNames) {
        if (EqualsIgnoreAsciiCase(text, name)) {
            return kind;
        }
    }
    return std::nullopt;
}

}  // namespace Velvane::Desktop::Platform::Graphics
