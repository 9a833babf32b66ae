/*
 * Appends one quad's four vertices and six indices at the current counts, doubling each array
 * until it has room, and advances both counts.
 */
#include "engine/visual/SpriteBatchUtil.h"

#include "engine/visual/Quad.h"

namespace Pelmora2D::Visual {

void SpriteBatchUtil::DrawQuad(const Quad& quad, std::vector<Graphics::Vertex>& vertices,
                               std::vector<std::uint16_t>& indices, int& vertexCount, int& indexCount) {
    const auto v = static_cast<std::size_t>(vertexCount);
    const auto i = static_cast<std::size_t>(indexCount);
    // The <= test keeps at least one spare slot; for example, size 8 with v = 4 grows to 16. An
    // empty array starts at 8.
    while (vertices.size() <= v + 4) {
        vertices.resize(vertices.empty() ? 8 : vertices.size() * 2);
    }
    while (indices.size() <= i + 6) {
        indices.resize(indices.empty() ? 12 : indices.size() * 2);
    }
    const auto& corners = quad.Vertices();
    vertices[v] = corners[0];
    vertices[v + 1] = corners[1];
    vertices[v + 2] = corners[2];
    vertices[v + 3] = corners[3];
    // Two triangles share the diagonal between vertices 1 and 2: (0, 1, 2) and (3, 2, 1).
    const auto base = static_cast<std::uint16_t>(v);
    indices[i] = base;
    indices[i + 1] = static_cast<std::uint16_t>(base + 1);
    indices[i + 2] = static_cast<std::uint16_t>(base + 2);
    indices[i + 3] = static_cast<std::uint16_t>(base + 3);
    indices[i + 4] = static_cast<std::uint16_t>(base + 2);
    indices[i + 5] = static_cast<std::uint16_t>(base + 1);
    vertexCount += 4;
    indexCount += 6;
}

}  // namespace Pelmora2D::Visual
