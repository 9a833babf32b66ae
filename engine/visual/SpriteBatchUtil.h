#pragma once

#include <cstdint>
#include <vector>

#include "engine/graphics/Vertex.h"

namespace Pelmora2D::Visual {

class Quad;

struct SpriteBatchUtil {
    // Appends a quad's four vertices and the six indices of its triangles (corners 0-1-2 and 3-2-1)
    // at the counts, which grow by 4 and 6. An array that the append would fill completely (or
    // overflow) is first doubled. Indices are the vertex numbers truncated to 16 bits: a run must
    // stay at or below 65,536 vertices, which the batch selector ensures.
    static void DrawQuad(const Quad& quad, std::vector<Graphics::Vertex>& vertices, std::vector<std::uint16_t>& indices,
                         int& vertexCount, int& indexCount);
};

}  // namespace Pelmora2D::Visual
