/*
 * Maps the back-end spellings typed on the command line to kinds by scanning a table
 * case-insensitively. Both "gl" and "opengl" give OpenGL.
 */
#include "desktop/platform/graphics/GraphicsBackendNames.h"

#include <algorithm>
#include <utility>

#include "engine/util/TextCase.h"

namespace Velvane::Desktop::Platform::Graphics {

std::optional<GraphicsBackendKind> GraphicsBackendNames::TryParse(std::string_view text) noexcept {
    // Names are stored in lower case; because the comparison ignores case, "OpenGL" and "GL" also
    // match.
    static constexpr std::pair<std::string_view, GraphicsBackendKind> kNames[] = {
        {"vulkan", GraphicsBackendKind::Vulkan}, {"metal", GraphicsBackendKind::Metal},
        {"gl", GraphicsBackendKind::OpenGL},     {"opengl", GraphicsBackendKind::OpenGL},
        {"angle", GraphicsBackendKind::Angle},   {"software", GraphicsBackendKind::Software},
    };
    for (const auto& [name, kind] : kNames) {
        if (Pelmora2D::TextCase::EqualsIgnoreCase(text, name)) {
            return kind;
        }
    }
    return std::nullopt;
}

}  // namespace Velvane::Desktop::Platform::Graphics
