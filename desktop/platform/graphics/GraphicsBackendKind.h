#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Velvane::Desktop::Platform::Graphics {

// The presentation back-ends. The member names, spelled exactly so, are what the renderer marker
// file holds and what titles, log messages and failure texts show.
enum class GraphicsBackendKind : std::int32_t {
    Vulkan = 0,
    Metal = 1,
    OpenGL = 2,
    Angle = 3,
    Software = 4,
};

// "Vulkan", "Metal", "OpenGL", "Angle", "Software"; a value outside the five gives "?". Returns a
// string so that log messages find it for their values.
std::string ToString(GraphicsBackendKind kind);

// Reads a kind written as its member name (letter case counts) or as its value in decimal,
// optionally signed; any other text, or a value of no member, gives nullopt.
std::optional<GraphicsBackendKind> ParseGraphicsBackendKind(std::string_view text) noexcept;

}  // namespace Velvane::Desktop::Platform::Graphics
