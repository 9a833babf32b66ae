#pragma once

#include <optional>
#include <string_view>

#include "desktop/platform/graphics/GraphicsBackendKind.h"

namespace Velvane::Desktop::Platform::Graphics {

// The back-end names a user types on the command line, ignoring ASCII letter case.
class GraphicsBackendNames {
public:
    // The list the command-line messages print.
    static constexpr std::string_view Expected = "metal, vulkan, angle, gl, opengl or software";

    GraphicsBackendNames() = delete;

    // "vulkan", "metal", "gl" or "opengl", "angle", "software" in any ASCII case; anything else,
    // "auto" included, gives nullopt.
    static std::optional<GraphicsBackendKind> TryParse(std::string_view text) noexcept;
};

}  // namespace Velvane::Desktop::Platform::Graphics
