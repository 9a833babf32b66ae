/*
 * Provides drawing helpers shared by the art families. Turned saves the canvas and applies a
 * rotation about a point, and its destructor restores the canvas, so the turn lasts exactly as
 * long as the guard. The ball, dot and star helpers draw through the scene's painter. StarPoints
 * and RoundRectOutline return point lists for polygon calls.
 */
#include "tools/content/art/ArtScene.h"

#include <cmath>

#include "canvas/Matrix.h"

namespace Velvane::Tools::SampleContent::detail {

Turned::Turned(Gfx::Canvas& canvas, float x, float y, float degrees) : canvas_(canvas) {
    canvas_.Save();
    float a = degrees * kPi / 180;
    float c = std::cos(a);
    float s = std::sin(a);
    // The offsets x - c*x + s*y and y - s*x - c*y keep (x, y) fixed while everything else turns
    // about it.
    canvas_.Concat(Gfx::Matrix::Affine(c, -s, x - c * x + s * y, s, c, y - s * x - c * y));
}

Turned::~Turned() {
    // Locals are destroyed in reverse order, so nested guards undo their turns innermost first.
    canvas_.Restore();
}

void Ball(Scene& s, float cx, float cy, float r, Color color) {
    // The lit face covers 92% of the radius, and the darker ellipse beneath shows as the remaining
    // rim.
    s.P.Ellipse(cx, cy, r, r, Mix(color, 0xFF000000, 0.45f));
    s.P.ShadedEllipse(cx, cy, r * 0.92f, r * 0.92f, Mix(color, 0xFFFFFFFF, 0.45f), color, -0.35f, -0.35f);
}

void SoftDot(Scene& s, float cx, float cy, float rx, float ry, Color color, unsigned alpha) {
    s.P.ShadedEllipse(cx, cy, rx, ry, WithAlpha(color, alpha), WithAlpha(color, 0));
}

std::vector<Point> StarPoints(float cx, float cy, float r, float inner) {
    std::vector<Point> points;
    // Ten points alternate between outer and inner radius, 36 degrees apart, starting straight up.
    // With r 10 and inner 0.45, the inner points lie 4.5 from the centre.
    for (int i = 0; i < 10; ++i) {
        const float a = -kPi / 2 + kPi * static_cast<float>(i) / 5;
        const float k = i % 2 == 0 ? 1.0f : inner;
        points.push_back({cx + std::cos(a) * r * k, cy + std::sin(a) * r * k});
    }
    return points;
}

void LitStar(Scene& s, float cx, float cy, float r, Color color, bool halo) {
    if (halo) {
        SoftDot(s, cx, cy, r * 1.6f, r * 1.6f, color, 110);
    }
    s.P.Polygon(StarPoints(cx, cy, r), Mix(color, 0xFF000000, 0.35f));
    // The face is 82% of the rim's size and raised slightly, so more of the darker rim shows
    // below.
    std::vector<Point> face = StarPoints(cx, cy - r * 0.04f, r * 0.82f);
    s.P.GradientPolygon(face, {cx, cy - r}, {cx, cy + r}, Mix(color, 0xFFFFFFFF, 0.55f), color);
    s.P.Ellipse(cx - r * 0.18f, cy - r * 0.28f, r * 0.12f, r * 0.1f, WithAlpha(0xFFFFFFFF, 200));
}

std::vector<Point> RoundRectOutline(float x, float y, float w, float h, float r) {
    const Point centres[] = {{x + w - r, y + r}, {x + w - r, y + h - r}, {x + r, y + h - r}, {x + r, y + r}};
    std::vector<Point> outline;
    for (int corner = 0; corner < 4; ++corner) {
        // Eight points span each 90-degree corner, in the order top-right, bottom-right,
        // bottom-left, top-left, giving 32 points in all.
        for (int i = 0; i <= 7; ++i) {
            const float a = -kPi / 2 + kPi / 2 * (static_cast<float>(corner) + static_cast<float>(i) / 7);
            outline.push_back({centres[corner].x + std::cos(a) * r, centres[corner].y + std::sin(a) * r});
        }
    }
    return outline;
}

}  // namespace Velvane::Tools::SampleContent::detail
