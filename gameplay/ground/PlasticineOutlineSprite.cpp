/*
 * Fills a polygon outline with one flat colour. Build copies the points and ear-clips them into a
 * list of triangle indices. SetPoint then moves single points, and DrawPrimitives rewrites the
 * unshared triangle-list vertices only after something changed. SetPoint never re-triangulates, so
 * the triangles stay those of the outline given to Build. Its index must be below the point count
 * given to Build.
 */
#include "gameplay/ground/PlasticineOutlineSprite.h"

#include <limits>

#include "engine/util/Exceptions.h"
#include "engine/visual/primitives/GraphUtil.h"

namespace Velvane::Gameplay {

using Pelmora2D::Vector2;

namespace {

// Twice the signed area of abc, positive when a, b, c turn counter-clockwise with y up: a(0,0),
// b(1,0), c(0,1) gives 1.
float Cross(Vector2 a, Vector2 b, Vector2 c) noexcept {
    return (b.X - a.X) * (c.Y - a.Y) - (b.Y - a.Y) * (c.X - a.X);
}

// p inside or on the counter-clockwise triangle abc.
bool Inside(Vector2 p, Vector2 a, Vector2 b, Vector2 c) noexcept {
    // Zero counts, so a point on an edge or corner of the triangle is inside.
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

PlasticineOutlineSprite::PlasticineOutlineSprite(Pelmora2D::Graphics::Color color) : color_(color) {}

std::vector<std::uint16_t> PlasticineOutlineSprite::Triangulate(std::span<const Vector2> polygon) {
    const std::size_t n = polygon.size();
    std::vector<std::uint16_t> triangles;
    // Fewer than three points give an empty list, and nothing is drawn.
    if (n < 3) {
        return triangles;
    }
    // Indices are stored as 16 bits, so an outline of more than 65535 points is refused rather
    // than wrapped.
    if (n > std::numeric_limits<std::uint16_t>::max()) {
        throw Pelmora2D::ArgumentException("A ground outline of " + std::to_string(n) + " points is too long to draw.");
    }
    float area = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 a = polygon[i];
        const Vector2 b = polygon[(i + 1) % n];
        // The shoelace sum is twice the signed area. A clockwise outline makes it negative, and
        // the corners are then listed backwards from n - 1 so the clipping always walks
        // counter-clockwise.
        area += a.X * b.Y - b.X * a.Y;
    }
    // Counter-clockwise order of the remaining corners.
    std::vector<std::uint16_t> corners(n);
    for (std::size_t i = 0; i < n; ++i) {
        corners[i] = static_cast<std::uint16_t>(area >= 0 ? i : n - 1 - i);
    }
    triangles.reserve(3 * (n - 2));
    std::size_t at = 0;
    std::size_t misses = 0;
    while (corners.size() > 3) {
        const std::size_t count = corners.size();
        const std::size_t previous = (at + count - 1) % count;
        const std::size_t next = (at + 1) % count;
        const Vector2 a = polygon[corners[previous]];
        const Vector2 b = polygon[corners[at]];
        const Vector2 c = polygon[corners[next]];
        // Only a strictly convex corner can be an ear, so a corner with collinear neighbours is
        // passed over.
        bool ear = Cross(a, b, c) > 0;
        for (std::size_t k = 0; ear && k < count; ++k) {
            if (k != previous && k != at && k != next) {
                const Vector2 p = polygon[corners[k]];
                // A point equal to a triangle corner does not block the ear, so a point given
                // twice, like a sharp corner, cannot stall the clipping.
                ear = !(Inside(p, a, b, c) && !(p == a) && !(p == b) && !(p == c));
            }
        }
        // After a whole round without an ear the outline is not simple: cut the corner anyway.
        if (ear || misses >= count) {
            triangles.insert(triangles.end(), {corners[previous], corners[at], corners[next]});
            corners.erase(corners.begin() + static_cast<std::ptrdiff_t>(at));
            // After the erase, the previous corner sits at previous, or one lower if it lay after
            // at. For example, count 5, at 0 and previous 4 give at 3. The walk resumes there, so
            // the corner just reshaped by the cut is tested first.
            at = previous < at ? previous : previous - 1;
            at %= corners.size();
            misses = 0;
        } else {
            at = next;
            ++misses;
        }
    }
    // The last three corners form the final triangle, giving 3(n - 2) indices in all.
    triangles.insert(triangles.end(), {corners[0], corners[1], corners[2]});
    return triangles;
}

void PlasticineOutlineSprite::Build(std::span<const Vector2> points) {
    points_.assign(points.begin(), points.end());
    triangles_ = Triangulate(points_);
    // One vertex per index, so shared corners are copied. Their positions are filled at draw time.
    vertices_.assign(triangles_.size(), Pelmora2D::Graphics::Vertex({0, 0, 0}, color_, {0, 0}));
    changed_ = true;
}

void PlasticineOutlineSprite::SetPoint(std::size_t index, Vector2 point) {
    // Setting a point to its current value leaves changed_ alone, so the next draw skips the
    // rewrite.
    if (!(points_[index] == point)) {
        points_[index] = point;
        changed_ = true;
    }
}

void PlasticineOutlineSprite::DrawPrimitives(Pelmora2D::Graphics::ITexture* /*texture*/) {
    // Vertex positions are rebuilt from the current points only after Build or a real move, with z
    // always 0.
    if (changed_) {
        for (std::size_t i = 0; i < triangles_.size(); ++i) {
            const Vector2 p = points_[triangles_[i]];
            vertices_[i].Position = {p.X, p.Y, 0};
        }
        changed_ = false;
    }
    Pelmora2D::Visual::GraphUtil::DrawTriangleList(vertices_);
}

}  // namespace Velvane::Gameplay
