/*
 * Fills outlines, gradients, shaded ellipses, strokes and text on a canvas held by reference, so
 * the canvas must outlive the Painter. Most outline shapes become a point list, PathOf closes it
 * into a path, and the filler clips the canvas to that path and paints the path's bounding
 * rectangle. Save and Restore wrap each clip so it never reaches later drawing. Ellipse and
 * ShadedEllipse build a fan of coloured triangles instead, and Line, RoundRect and EllipseCap are
 * built on Polygon, Rect and a clip.
 */
#include "tools/content/art/Painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "canvas/Paint.h"
#include "canvas/Path.h"
#include "canvas/Shader.h"
#include "canvas/Vertices.h"
#include "canvas/text/Font.h"

namespace Velvane::Tools::SampleContent {

namespace {

// Segments of a full ellipse: enough that the rim of a 256-pixel glow shows no corners.
constexpr int kEllipseSegments = 48;

// An empty span gives a path holding only Close; the fillers either check for three points first
// or pass the 48 points of an ellipse.
Gfx::Path PathOf(std::span<const Point> points) {
    Gfx::Path path;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i == 0) {
            path.MoveTo(points[i].x, points[i].y);
        } else {
            path.LineTo(points[i].x, points[i].y);
        }
    }
    path.Close();
    return path;
}

// Steps are 360 / 48 = 7.5 degrees, starting at (cx + rx, cy), and the first point is not repeated
// at the end because Close joins it; with y growing downward, rising angles run clockwise on
// screen.
std::vector<Point> EllipsePoints(float cx, float cy, float rx, float ry) {
    std::vector<Point> points;
    points.reserve(kEllipseSegments);
    for (int i = 0; i < kEllipseSegments; ++i) {
        double a = 2 * std::numbers::pi * i / kEllipseSegments;
        points.push_back(
            {cx + rx * static_cast<float>(std::cos(a)), cy + ry * static_cast<float>(std::sin(a))});
    }
    return points;
}

}  // namespace

Painter::Painter(Gfx::Canvas& canvas, std::shared_ptr<Gfx::Typeface> typeface)
    : canvas_(canvas), typeface_(std::move(typeface)) {}

// Only the clip decides which pixels are covered; the bounding rectangle merely has to contain the
// outline.
void Painter::Polygon(std::span<const Point> points, Color color) {
    if (points.size() < 3) {
        return;
    }
    Gfx::Path path = PathOf(points);
    canvas_.Save();
    canvas_.ClipPath(path);
    canvas_.DrawRect(path.GetBounds(), Gfx::Paint(color));
    canvas_.Restore();
}

void Painter::GradientPolygon(std::span<const Point> points, Point from, Point to, Color c0, Color c1) {
    if (points.size() < 3) {
        return;
    }
    Gfx::Path path = PathOf(points);
    Gfx::Paint paint(Gfx::kColorBlack);
    // Clamp holds c0 before from and c1 past to, so the fill stays solid beyond the gradient's two
    // ends.
    paint.SetShader(Gfx::Shaders::MakeLinearGradient(from, to, c0, c1, Gfx::TileMode::Clamp));
    canvas_.Save();
    canvas_.ClipPath(path);
    canvas_.DrawRect(path.GetBounds(), paint);
    canvas_.Restore();
}

void Painter::Rect(float x, float y, float w, float h, Color color) {
    canvas_.DrawRect(Gfx::Rect::MakeXYWH(x, y, w, h), Gfx::Paint(color));
}

void Painter::RoundRect(float x, float y, float w, float h, float radius, Color color) {
    // The radius is limited to half the shorter side, so opposite arcs at most meet; e.g. w 40, h
    // 20 and radius 15 give radius 10 and fully round left and right ends.
    radius = std::min({radius, w / 2, h / 2});
    std::vector<Point> points;
    constexpr int kCornerSteps = 6;
    const Point centres[4] = {{x + w - radius, y + radius},
                              {x + w - radius, y + h - radius},
                              {x + radius, y + h - radius},
                              {x + radius, y + radius}};
    // Corners go top-right, bottom-right, bottom-left, top-left, with kCornerSteps + 1 = 7 points
    // each, 28 in all; the straight sides come from joining the last point of one arc to the first
    // of the next.
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= kCornerSteps; ++i) {
            // Corner c sweeps from (c - 1) * 90 to c * 90 degrees, so the top-right arc runs from
            // straight up (-90) to straight right (0), given y grows downward.
            double a = std::numbers::pi / 2 * (corner - 1 + static_cast<double>(i) / kCornerSteps);
            points.push_back({centres[corner].x + radius * static_cast<float>(std::cos(a)),
                              centres[corner].y + radius * static_cast<float>(std::sin(a))});
        }
    }
    Polygon(points, color);
}

void Painter::VerticalGradient(float x, float y, float w, float h, Color top, Color bottom) {
    Gfx::Paint paint(Gfx::kColorBlack);
    // Both gradient ends share x, so the colour changes only with y, from the top edge to the
    // bottom edge.
    paint.SetShader(Gfx::Shaders::MakeLinearGradient({x, y}, {x, y + h}, top, bottom, Gfx::TileMode::Clamp));
    canvas_.DrawRect(Gfx::Rect::MakeXYWH(x, y, w, h), paint);
}

void Painter::Ellipse(float cx, float cy, float rx, float ry, Color color) {
    // Drawn as the same triangle fan as a shaded ellipse, with both colours equal.
    ShadedEllipse(cx, cy, rx, ry, color, color);
}

void Painter::ShadedEllipse(float cx, float cy, float rx, float ry, Color centre, Color rim, float hx,
                            float hy) {
    std::vector<Point> rimPoints = EllipsePoints(cx, cy, rx, ry);
    std::vector<Point> positions;
    std::vector<Color> colors;
    positions.reserve(rimPoints.size() * 3);
    colors.reserve(rimPoints.size() * 3);
    // The fan's shared vertex; e.g. hx -0.3 with rx 10 puts it 3 units left of the centre while
    // the rim stays in place.
    const Point middle{cx + hx * rx, cy + hy * ry};
    // One triangle per rim segment gives 48 triangles and 144 vertices; the modulo makes the last
    // triangle end on the first rim point.
    for (std::size_t i = 0; i < rimPoints.size(); ++i) {
        positions.push_back(middle);
        positions.push_back(rimPoints[i]);
        positions.push_back(rimPoints[(i + 1) % rimPoints.size()]);
        colors.push_back(centre);
        colors.push_back(rim);
        colors.push_back(rim);
    }
    auto vertices = Gfx::Vertices::MakeCopy(Gfx::VertexMode::Triangles, static_cast<int>(positions.size()),
                                            positions.data(), nullptr, colors.data(), 0, nullptr);
    canvas_.DrawVertices(*vertices, Gfx::BlendMode::Modulate, Gfx::Paint());
}

void Painter::Line(Point a, Point b, float width, Color color) {
    float dx = b.x - a.x;
    float dy = b.y - a.y;
    float length = std::sqrt(dx * dx + dy * dy);
    // A zero-length segment has no direction for the normal, so nothing is drawn.
    if (length <= 0) {
        return;
    }
    // (nx, ny) is the unit normal to a→b scaled to half the width; e.g. a (0,0), b (10,0) and
    // width 4 give (0, 2) and corners (0,2), (10,2), (10,-2), (0,-2), so the ends are cut flat
    // through a and b.
    float nx = -dy / length * width / 2;
    float ny = dx / length * width / 2;
    const Point quad[4] = {
        {a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
    Polygon(quad, color);
}

void Painter::EllipseCap(float cx, float cy, float rx, float ry, float edge, bool above, Color color) {
    canvas_.Save();
    canvas_.ClipPath(PathOf(EllipsePoints(cx, cy, rx, ry)));
    // Each rectangle starts or ends on the ellipse's bounding box and the clip trims it to the
    // curve; e.g. cy 50, ry 20 and edge 45 with above fill y 30 to 45.
    if (above) {
        Rect(cx - rx, cy - ry, 2 * rx, edge - (cy - ry), color);
    } else {
        Rect(cx - rx, edge, 2 * rx, cy + ry - edge, color);
    }
    canvas_.Restore();
}

void Painter::Ring(float cx, float cy, float rx, float ry, float width, Color color) {
    // The outer ellipse forward and the inner one backward: non-zero winding leaves the hole open.
    std::vector<Point> outer = EllipsePoints(cx, cy, rx, ry);
    // The inner radii are clamped at zero, so a width at or beyond a radius shrinks the hole to a
    // point.
    std::vector<Point> inner = EllipsePoints(cx, cy, std::max(rx - width, 0.0f), std::max(ry - width, 0.0f));
    Gfx::Path path = PathOf(outer);
    // Counts down from the last point; the first pass, i = size - 1, opens the second contour with
    // MoveTo.
    for (std::size_t i = inner.size(); i-- > 0;) {
        if (i + 1 == inner.size()) {
            path.MoveTo(inner[i].x, inner[i].y);
        } else {
            path.LineTo(inner[i].x, inner[i].y);
        }
    }
    path.Close();
    canvas_.Save();
    canvas_.ClipPath(path);
    canvas_.DrawRect(path.GetBounds(), Gfx::Paint(color));
    canvas_.Restore();
}

void Painter::CenteredText(std::string_view text, float cx, float y, float size, float maxWidth, Color color,
                           float minSize) {
    if (!typeface_ || text.empty()) {
        return;
    }
    Gfx::Font font(typeface_, size);
    float width = font.MeasureText(text);
    if (width > maxWidth) {
        // Scales the size by the overshoot, e.g. size 20, width 200 and maxWidth 150 give 15, and
        // measures again because the new width need not come out exactly at maxWidth.
        size = size * maxWidth / width;
        if (size < minSize) {
            return;
        }
        font = Gfx::Font(typeface_, size);
        width = font.MeasureText(text);
    }
    // x is the left edge of the text, taken from the measured width of the final font.
    canvas_.DrawString(text, cx - width / 2, y, font, Gfx::Paint(color));
}

}  // namespace Velvane::Tools::SampleContent
