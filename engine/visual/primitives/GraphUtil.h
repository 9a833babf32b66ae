#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/graphics/Color.h"
#include "engine/graphics/Vertex.h"
#include "engine/util/Vector.h"

namespace Pelmora2D::Visual {

class Node;

// Geometry and colour builders of the primitive nodes, and their drawing through the renderer
// with the matrix and state PrimitivesNode published. Many builders fill segments of six vertices:
// two triangles each, vertices 0..2 and 3..5, drawn as a plain triangle list.
//
// The index arrays are shared by every primitive node and only grow; a frame allocates nothing
// once the largest geometry has been drawn.
class GraphUtil {
public:
    GraphUtil() = delete;

    // ---- drawing (inside a PrimitivesNode's DrawPrimitives) ----
    // n vertices as a strip of n - 2 triangles, every one with the same winding; nothing below 3.
    static void DrawTriangleStrip(std::span<const Graphics::Vertex> vertices);
    // The first n rounded down to a multiple of 3 vertices as a list; nothing below 3.
    static void DrawTriangleList(std::span<const Graphics::Vertex> vertices);
    // 0, 1, ..., count - 1.
    static std::vector<std::uint16_t> CreateListIndices(int count);
    // 3 t entries: triangle i is (i, i+1, i+2) when i is even, (i+1, i, i+2) when odd.
    static std::vector<std::uint16_t> CreateStripIndices(int triangles);

    // ---- geometry ----
    // points.size() points on the circle, starting at angle 0, stepping by the single-precision
    // value of 2 pi / n.
    static void GetCircle(Vector2 centre, float radius, std::span<Vector2> points);
    // A fan from point 0: triangle i has the positions of points 0, i + 1, i + 2 (z = 0).
    static void CreateConvexTriangles(std::span<const Vector2> points, std::span<Graphics::Vertex> vertices);
    // current moved sideways by width, at right angles to the line from previous to next.
    static Vector2 GetOutVertex(Vector2 previous, Vector2 current, Vector2 next, float width);
    // A ring of segments around a closed polygon: segment i is p_i, p_i+1, o_i, p_i+1, o_i, o_i+1
    // with o the out vertices; needs 6 x points vertices.
    static void CreateGradientBorderWidthVertices(std::span<const Vector2> points, float width,
                                                  std::span<Graphics::Vertex> vertices);
    static void CreateGradientBorder(const std::vector<Vector2>& points, float width,
                                     std::span<Graphics::Vertex> vertices);

    // ---- colours and texture coordinates ----
    // Every whole segment: colour on the polygon, transparent (alpha 0) on the outer edge.
    static void CreateGradientBorderColors(Graphics::Color color, std::span<Graphics::Vertex> vertices);
    // Every segment: c1, c1, c2, c1, c2, c2.
    static void CreateGradientColorsList(int segments, Graphics::Color c1, Graphics::Color c2,
                                         std::span<Graphics::Vertex> vertices);
    // Segments first..end-1 step from `from` towards `to` channel by channel (current, next, other,
    // next, other, other).
    static void CreateGradientColors(int firstSegment, int endSegment, Graphics::Color from, Graphics::Color to,
                                     Graphics::Color other, std::span<Graphics::Vertex> vertices);
    // Segment i spans u from i s to (i + 1) s and v from 0 to 1; all white.
    static void CreateTextureCoordsVerticesStep(int segments, std::span<Graphics::Vertex> vertices, float step);
    static void SetColor(std::span<Graphics::Vertex> vertices, Graphics::Color color);
    // Even-indexed vertices c1, odd-indexed c2.
    static void SetGradientColorsStrip(Graphics::Color c1, Graphics::Color c2, std::span<Graphics::Vertex> vertices);

    // ---- misc ----
    // "x,y" with the invariant number reader; parts after the second are ignored; fewer than two
    // parts are an IndexOutOfRangeException.
    static Vector2 StringToVector(std::string_view text);
    // The rotation of the node and all its ancestors added up, radians.
    static float GetRootRotationRadians(const Node& node);

    // ---- quadratic Bezier curves ----
    // n samples written from output[start]; with addEnd, p2 at output[start + n].
    static void GetBezierPoints(Vector2 p0, Vector2 p1, Vector2 p2, int n, bool addEnd, std::size_t start,
                                std::span<Vector2> output);
    // Even-indexed points are on the curve and odd ones control it: each pair (p_i, p_i+1) with the
    // next even point (wrapping to p_0 after the last pair) gives one quadratic piece, written
    // from output[i]. With n = 2 the output closes smoothly.
    static void CreateBezierPoints(std::span<const Vector2> polygon, int n, std::span<Vector2> output);

    // B(t) = (1 - t)^2 p0 + 2 (1 - t) t p1 + t^2 p2 with (1 - t)^2 in double precision.
    static Vector2 BezierPoint(Vector2 p0, Vector2 p1, Vector2 p2, float t) noexcept;
};

}  // namespace Pelmora2D::Visual
