#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "canvas/Color.h"
#include "canvas/Matrix.h"

// An immutable set of triangles: positions, optional texture coordinates (in the shader's local
// space) and optional colours (unpremultiplied 0xAARRGGBB), optionally indexed.
namespace Velvane::Gfx {

enum class VertexMode { Triangles };

class Vertices {
public:
    // Hands the object back to a small per-thread pool instead of freeing it, so making one
    // vertex set per draw stops allocating once the pool's arrays have grown.
    struct Recycle {
        void operator()(Vertices* vertices) const noexcept;
    };
    using Ptr = std::unique_ptr<Vertices, Recycle>;

    // Copies the arrays. texCoords and colors may be null; indices null means vertices 0, 1, 2,
    // 3, 4, 5, ... form the triangles. Null on invalid input: a negative count, a missing
    // positions or indices array for a positive count, or an index at or beyond vertexCount.
    static Ptr MakeCopy(VertexMode mode, int vertexCount, const Point* positions, const Point* texCoords,
                        const Color* colors, int indexCount, const std::uint16_t* indices);

    VertexMode Mode() const noexcept { return mode_; }
    int VertexCount() const noexcept { return static_cast<int>(positions_.size()); }
    const Point* Positions() const noexcept { return positions_.data(); }
    // Null when absent.
    const Point* TexCoords() const noexcept { return hasTexCoords_ ? texCoords_.data() : nullptr; }
    const Color* Colors() const noexcept { return hasColors_ ? colors_.data() : nullptr; }
    int IndexCount() const noexcept { return static_cast<int>(indices_.size()); }
    const std::uint16_t* Indices() const noexcept { return hasIndices_ ? indices_.data() : nullptr; }

private:
    Vertices() = default;
    friend struct VerticesPool;

    VertexMode mode_ = VertexMode::Triangles;
    std::vector<Point> positions_;
    std::vector<Point> texCoords_;
    std::vector<Color> colors_;
    std::vector<std::uint16_t> indices_;
    bool hasTexCoords_ = false;
    bool hasColors_ = false;
    bool hasIndices_ = false;
};

}  // namespace Velvane::Gfx
