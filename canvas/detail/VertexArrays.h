#pragma once

#include <cstdint>

#include "canvas/Color.h"
#include "canvas/Matrix.h"

namespace Velvane::Gfx::detail {

// The arrays of a set of triangles as a vertex draw reads them, owned elsewhere: positions,
// texture coordinates and colours (either may be null) of vertexCount vertices, and the indices
// (null: vertices 0, 1, 2, 3, ... in order).
struct VertexArrays {
    int vertexCount = 0;
    const Point* positions = nullptr;
    const Point* texCoords = nullptr;
    const Color* colors = nullptr;
    int indexCount = 0;
    const std::uint16_t* indices = nullptr;
};

}  // namespace Velvane::Gfx::detail
