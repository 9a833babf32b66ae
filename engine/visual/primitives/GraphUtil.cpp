/*
 * Builds vertex and point data for primitive nodes and submits it for drawing. Geometry builders
 * write positions into caller-owned spans, and the colour and texture builders fill the same
 * six-vertex segments. Draw calls send a span to the renderer with indices from two function-local
 * static arrays. The renderer, matrix and draw state are read from PrimitivesDrawing at call time,
 * so drawing needs a primitive node to be drawing. Size-checked builders throw before writing
 * anything.
 */
#include "engine/visual/primitives/GraphUtil.h"

#include <algorithm>
#include <numbers>

#include "engine/util/ColorExtensions.h"
#include "engine/util/Exceptions.h"
#include "engine/util/Numbers.h"
#include "engine/util/VectorUtil.h"
#include "engine/visual/Node.h"
#include "engine/visual/primitives/PrimitivesDrawing.h"

namespace Pelmora2D::Visual {

namespace ColorExtensions = Util::Extensions::ColorExtensions;

namespace {

// 16-bit indices reach vertex 65,535 at most.
constexpr std::size_t MaxIndexedVertices = 65536;

// Each array lives for the whole run and is replaced only when a draw needs more entries than it
// holds.
std::vector<std::uint16_t>& ListIndices() {
    static std::vector<std::uint16_t> indices;
    return indices;
}

std::vector<std::uint16_t>& StripIndices() {
    static std::vector<std::uint16_t> indices;
    return indices;
}

// A null renderer means the call came from outside a primitive node's drawing, so it fails rather
// than drawing nowhere.
Graphics::IRenderer& CurrentRenderer() {
    Graphics::IRenderer* renderer = PrimitivesDrawing::CurrentRenderer();
    if (renderer == nullptr) {
        throw InvalidOperationException("Primitives are drawn only from a primitive node's drawing.");
    }
    return *renderer;
}

// A builder asked to write past the end of its array fails before writing anything.
template <class T>
void Need(std::span<T> items, std::size_t count) {
    if (items.size() < count) {
        throw IndexOutOfRangeException("Index was outside the bounds of the array.");
    }
}

void CheckIndexable(std::size_t vertexCount) {
    // Exactly 65,536 vertices pass, since indices 0..65,535 all fit in 16 bits.
    if (vertexCount > MaxIndexedVertices) {
        throw ArgumentException("More vertices than 16-bit indices can reach.", "vertices");
    }
}

void Draw(std::span<const Graphics::Vertex> vertices, const std::vector<std::uint16_t>& indices, int indexCount) {
    const Matrix4x4 matrix = PrimitivesDrawing::CurrentMatrix();
    const Graphics::DrawState state = PrimitivesDrawing::CurrentState();
    CurrentRenderer().DrawTriangles(vertices.data(), static_cast<int>(vertices.size()), indices.data(), indexCount,
                                    matrix, state);
}

}  // namespace

// ---- drawing ----

void GraphUtil::DrawTriangleStrip(std::span<const Graphics::Vertex> vertices) {
    const std::size_t n = vertices.size();
    if (n < 3) {
        return;
    }
    CheckIndexable(n);
    // n vertices make n - 2 triangles of 3 indices each: 5 vertices need 9 entries.
    const std::size_t needed = 3 * n - 6;
    std::vector<std::uint16_t>& indices = StripIndices();
    if (indices.size() < needed) {
        // A later, smaller strip reuses the prefix, because triangle i's indices depend only on i.
        indices = CreateStripIndices(static_cast<int>(n - 2));
    }
    Draw(vertices, indices, static_cast<int>(needed));
}

void GraphUtil::DrawTriangleList(std::span<const Graphics::Vertex> vertices) {
    const std::size_t n = vertices.size();
    if (n < 3) {
        return;
    }
    CheckIndexable(n);
    // Vertices that complete no triangle are dropped: 8 vertices draw 6.
    const std::size_t k = n / 3 * 3;
    std::vector<std::uint16_t>& indices = ListIndices();
    if (indices.size() < k) {
        indices = CreateListIndices(static_cast<int>(k));
    }
    Draw(vertices, indices, static_cast<int>(k));
}

std::vector<std::uint16_t> GraphUtil::CreateListIndices(int count) {
    std::vector<std::uint16_t> indices(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        indices[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(i);
    }
    return indices;
}

std::vector<std::uint16_t> GraphUtil::CreateStripIndices(int triangles) {
    std::vector<std::uint16_t> indices(static_cast<std::size_t>(triangles) * 3);
    for (int i = 0; i < triangles; ++i) {
        const std::size_t at = static_cast<std::size_t>(i) * 3;
        // Odd triangles swap their first two indices to keep the facing: triangle 1 is (2, 1, 3).
        const bool even = i % 2 == 0;
        indices[at] = static_cast<std::uint16_t>(even ? i : i + 1);
        indices[at + 1] = static_cast<std::uint16_t>(even ? i + 1 : i);
        indices[at + 2] = static_cast<std::uint16_t>(i + 2);
    }
    return indices;
}

// ---- geometry ----

void GraphUtil::GetCircle(Vector2 centre, float radius, std::span<Vector2> points) {
    const auto n = static_cast<double>(points.size());
    // An empty span gives an infinite step, but the loop then never runs.
    const auto step = static_cast<float>(2 * std::numbers::pi / n);
    float angle = 0;
    for (Vector2& point : points) {
        point = centre + VectorUtil::ToVector(radius, angle);
        angle += step;
    }
}

void GraphUtil::CreateConvexTriangles(std::span<const Vector2> points, std::span<Graphics::Vertex> vertices) {
    // The whole fan is checked before any write; fewer than 3 points need and write nothing.
    Need(vertices, points.size() > 2 ? 3 * (points.size() - 2) : 0);
    for (std::size_t i = 0; i + 2 < points.size(); ++i) {
        vertices[3 * i].Position = {points[0].X, points[0].Y, 0};
        vertices[3 * i + 1].Position = {points[i + 1].X, points[i + 1].Y, 0};
        vertices[3 * i + 2].Position = {points[i + 2].X, points[i + 2].Y, 0};
    }
}

Vector2 GraphUtil::GetOutVertex(Vector2 previous, Vector2 current, Vector2 next, float width) {
    // The offset is perpendicular to the chord from previous to next rather than to either edge,
    // so it splits a corner evenly.
    const float angle = VectorUtil::Atan2(next - previous) - 1.5707964f;
    return current + VectorUtil::ToVector(width, angle);
}

void GraphUtil::CreateGradientBorderWidthVertices(std::span<const Vector2> points, float width,
                                                  std::span<Graphics::Vertex> vertices) {
    const std::size_t count = points.size();
    if (count == 0) {
        return;
    }
    Need(vertices, 6 * count);
    auto point = [&](std::size_t i) { return points[i % count]; };
    // point() wraps the index, and i + count - 1 avoids unsigned underflow at i = 0, so the
    // polygon closes on itself.
    auto out = [&](std::size_t i) { return GetOutVertex(point(i + count - 1), point(i), point(i + 1), width); };
    // Each out vertex is computed once and carried into the next segment as o.
    Vector2 o = out(0);
    for (std::size_t i = 0; i < count; ++i) {
        const Vector2 p = point(i);
        const Vector2 q = point(i + 1);
        const Vector2 oNext = out(i + 1);
        // Triangles (p, q, o) and (q, o, oNext) cover the band between the edge and its offset.
        const Vector2 corners[6] = {p, q, o, q, o, oNext};
        for (std::size_t k = 0; k < 6; ++k) {
            vertices[6 * i + k].Position = {corners[k].X, corners[k].Y, 0};
        }
        o = oNext;
    }
}

void GraphUtil::CreateGradientBorder(const std::vector<Vector2>& points, float width,
                                     std::span<Graphics::Vertex> vertices) {
    CreateGradientBorderWidthVertices(points, width, vertices);
}

// ---- colours and texture coordinates ----

void GraphUtil::CreateGradientBorderColors(Graphics::Color color, std::span<Graphics::Vertex> vertices) {
    // The outer-corner colour is the same colour with the packed value's top byte cleared; the
    // pattern follows the corner order p, q, o, q, o, oNext.
    const Graphics::Color clear = Graphics::Color::FromPacked(color.PackedValue() & 0x00FFFFFFu);
    const Graphics::Color pattern[6] = {color, color, clear, color, clear, clear};
    // A trailing partial segment of fewer than 6 vertices keeps its colours.
    for (std::size_t s = 0; s + 6 <= vertices.size(); s += 6) {
        for (std::size_t k = 0; k < 6; ++k) {
            vertices[s + k].Color = pattern[k];
        }
    }
}

void GraphUtil::CreateGradientColorsList(int segments, Graphics::Color c1, Graphics::Color c2,
                                         std::span<Graphics::Vertex> vertices) {
    const Graphics::Color pattern[6] = {c1, c1, c2, c1, c2, c2};
    Need(vertices, 6 * static_cast<std::size_t>(std::max(segments, 0)));
    for (std::size_t s = 0; s < static_cast<std::size_t>(segments); ++s) {
        for (std::size_t k = 0; k < 6; ++k) {
            vertices[6 * s + k].Color = pattern[k];
        }
    }
}

void GraphUtil::CreateGradientColors(int firstSegment, int endSegment, Graphics::Color from, Graphics::Color to,
                                     Graphics::Color other, std::span<Graphics::Vertex> vertices) {
    if (firstSegment < 0) {
        throw IndexOutOfRangeException("Index was outside the bounds of the array.");
    }
    // The check reaches endSegment, because segment firstSegment starts at vertex 6 *
    // firstSegment.
    Need(vertices, 6 * static_cast<std::size_t>(std::max(endSegment, 0)));
    const Graphics::ColorDiff step =
        ColorExtensions::Sub(to, from) * (1.0f / static_cast<float>(endSegment - firstSegment));
    Graphics::Color current = from;
    Graphics::Color next = ColorExtensions::Add(from, step);
    for (int i = firstSegment; i < endSegment; ++i) {
        const std::size_t s = static_cast<std::size_t>(i) * 6;
        const Graphics::Color pattern[6] = {current, next, other, next, other, other};
        for (std::size_t k = 0; k < 6; ++k) {
            vertices[s + k].Color = pattern[k];
        }
        // current and next advance together, so segment i begins with the colour that segment i -
        // 1 ended with.
        current = next;
        next = ColorExtensions::Add(next, step);
    }
}

void GraphUtil::CreateTextureCoordsVerticesStep(int segments, std::span<Graphics::Vertex> vertices, float step) {
    Need(vertices, 6 * static_cast<std::size_t>(std::max(segments, 0)));
    for (int i = 0; i < segments; ++i) {
        const float u0 = static_cast<float>(i) * step;
        const float u1 = u0 + step;
        // Example: step 0.25 places segment 2 at u 0.5..0.75, so neighbouring segments meet
        // without a gap.
        const Vector2 coords[6] = {{u0, 0}, {u1, 0}, {u0, 1}, {u0, 1}, {u1, 1}, {u1, 0}};
        const std::size_t s = static_cast<std::size_t>(i) * 6;
        for (std::size_t k = 0; k < 6; ++k) {
            vertices[s + k].TextureCoordinate = coords[k];
            vertices[s + k].Color = Graphics::Color::White();
        }
    }
}

void GraphUtil::SetColor(std::span<Graphics::Vertex> vertices, Graphics::Color color) {
    for (Graphics::Vertex& vertex : vertices) {
        vertex.Color = color;
    }
}

void GraphUtil::SetGradientColorsStrip(Graphics::Color c1, Graphics::Color c2, std::span<Graphics::Vertex> vertices) {
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        // In a strip the even and odd vertices lie on opposite edges, so each edge gets one
        // colour.
        vertices[i].Color = i % 2 == 0 ? c1 : c2;
    }
}

// ---- misc ----

Vector2 GraphUtil::StringToVector(std::string_view text) {
    // Only the first comma splits, and the second part stops at any later comma: "1,2,3" gives (1,
    // 2).
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) {
        throw IndexOutOfRangeException("Index was outside the bounds of the array.");
    }
    std::string_view second = text.substr(comma + 1);
    second = second.substr(0, second.find(','));
    return {Numbers::ParseFloat(text.substr(0, comma)), Numbers::ParseFloat(second)};
}

float GraphUtil::GetRootRotationRadians(const Node& node) {
    float sum = 0;
    // Follows parent links until a node has no parent, adding each rotation including the root's.
    for (const Node* n = &node; n != nullptr; n = n->Parent()) {
        sum += n->Rotation();
    }
    return sum;
}

// ---- quadratic Bezier curves ----

Vector2 GraphUtil::BezierPoint(Vector2 p0, Vector2 p1, Vector2 p2, float t) noexcept {
    const float u = 1 - t;
    const auto uu = static_cast<float>(static_cast<double>(u) * static_cast<double>(u));
    return uu * p0 + 2 * u * t * p1 + t * t * p2;
}

void GraphUtil::GetBezierPoints(Vector2 p0, Vector2 p1, Vector2 p2, int n, bool addEnd, std::size_t start,
                                std::span<Vector2> output) {
    // The check runs before any write: start 4 and n 3 with addEnd need 8 slots.
    Need(output, start + static_cast<std::size_t>(std::max(n, 0)) + (addEnd ? 1 : 0));
    const float step = 1.0f / static_cast<float>(n);
    float t = 0;
    for (int i = 0; i < n; ++i) {
        output[start + static_cast<std::size_t>(i)] = BezierPoint(p0, p1, p2, t);
        t += step;
    }
    if (addEnd) {
        output[start + static_cast<std::size_t>(n)] = p2;
    }
}

void GraphUtil::CreateBezierPoints(std::span<const Vector2> polygon, int n, std::span<Vector2> output) {
    const std::size_t count = polygon.size();
    for (std::size_t i = 0; i + 1 < count; i += 2) {
        // The last pair wraps to point 0: 6 points give pieces (0,1,2), (2,3,4) and (4,5,0),
        // written at outputs 0, 2 and 4.
        const std::size_t j = i + 2 < count ? i + 2 : 0;
        GetBezierPoints(polygon[i], polygon[i + 1], polygon[j], n, false, i, output);
    }
}

}  // namespace Pelmora2D::Visual
