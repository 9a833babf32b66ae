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

// What every part of a vertex set's drawing would otherwise work out again from its arrays,
// worked out once when the set is drawn in several parts (bands of the target): the positions
// mapped into device pixels, the colours premultiplied (null without colours), and each
// triangle's lowest and highest device y, in that order (-infinity and infinity when one of its
// corners is not a number, so that it is never taken for lying outside the rows).
struct PreparedVertices {
    const Point* device = nullptr;
    const Color4f* premultiplied = nullptr;
    const float* triangleRows = nullptr;
};

}  // namespace Velvane::Gfx::detail
