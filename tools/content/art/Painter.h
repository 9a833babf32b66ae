#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "canvas/Canvas.h"
#include "canvas/Color.h"
#include "canvas/text/Typeface.h"

namespace Velvane::Tools::SampleContent {

using Gfx::Color;
using Gfx::Point;

// Shapes for the placeholder art on top of the canvas, in the drawing's own coordinates (the
// caller sets the matrix and clip). Geometry is not anti-aliased; text is.
class Painter {
public:
    // typeface may be null: text is then left out.
    Painter(Gfx::Canvas& canvas, std::shared_ptr<Gfx::Typeface> typeface);

    Gfx::Canvas& Canvas() noexcept { return canvas_; }

    // Any simple or self-touching outline, filled with the non-zero rule.
    void Polygon(std::span<const Point> points, Color color);
    // The same outline filled with a linear gradient from (x0, y0) to (x1, y1).
    void GradientPolygon(std::span<const Point> points, Point from, Point to, Color c0, Color c1);
    void Rect(float x, float y, float w, float h, Color color);
    void RoundRect(float x, float y, float w, float h, float radius, Color color);
    void VerticalGradient(float x, float y, float w, float h, Color top, Color bottom);
    void Ellipse(float cx, float cy, float rx, float ry, Color color);
    // An ellipse shaded from centre to rim, the centre moved by (hx, hy) fractions of the radii:
    // a lit ball with its highlight off-centre, or a soft dot with a transparent rim.
    void ShadedEllipse(float cx, float cy, float rx, float ry, Color centre, Color rim, float hx = 0,
                       float hy = 0);
    // A stroke of the given width between two points, square ends.
    void Line(Point a, Point b, float width, Color color);
    // The part of an ellipse above (above = true) or below the line y = edge.
    void EllipseCap(float cx, float cy, float rx, float ry, float edge, bool above, Color color);
    // An ellipse outline of the given width.
    void Ring(float cx, float cy, float rx, float ry, float width, Color color);

    // One line of text centred on cx with its baseline at y, shrunk to fit maxWidth; nothing when
    // it would be smaller than minSize or there is no typeface.
    void CenteredText(std::string_view text, float cx, float y, float size, float maxWidth, Color color,
                      float minSize = 6);

private:
    Gfx::Canvas& canvas_;
    std::shared_ptr<Gfx::Typeface> typeface_;
};

}  // namespace Velvane::Tools::SampleContent
