/*
 * Draws a sprite as a clockwise pie sweep. The RadialQuad keeps the sprite's full quad in inner_
 * and forwards every refresh to it. At each draw it rebuilds up to five triangle segments whose
 * corners come from inner_'s current vertices. Boundary maps an angle to the edge of the unit
 * square, and At maps a point of that square to a vertex, so the segments follow the latest
 * transform, texture rect and colour.
 */
#include "controls/RadialSprite.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Velvane::Controls {

namespace {

using Pelmora2D::Vector2;
using Pelmora2D::Graphics::Vertex;

constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;
constexpr float kEighth = std::numbers::pi_v<float> / 4.0f;
// The sweep is cut where it meets a corner of the square, and at the full turn.
constexpr std::array<float, RadialQuad::MaxSegments> kCuts{kEighth, 3 * kEighth, 5 * kEighth, 7 * kEighth, kTurn};

}  // namespace

void RadialQuad::RefreshTransformation(const Pelmora2D::Matrix4x4& world, Vector2 anchorOffset, Vector2 size) {
    inner_.RefreshTransformation(world, anchorOffset, size);
}

void RadialQuad::RefreshTextureRect(const Pelmora2D::Rectangle& pixels, Vector2 textureSize) {
    inner_.RefreshTextureRect(pixels, textureSize);
}

void RadialQuad::RefreshColor(Pelmora2D::Graphics::Color color) {
    inner_.RefreshColor(color);
}

// Dividing by the larger of |sin| and |cos| stretches the direction out to the square's edge:
// angle 0 gives (0.5, 0), the top middle, and π/4 gives a reach of 0.707 and (1, 0), the top-right
// corner.
Vector2 RadialQuad::Boundary(float angle) noexcept {
    const float s = std::sin(angle);
    const float c = std::cos(angle);
    const float reach = 0.5f / std::max(std::abs(s), std::abs(c));
    return {0.5f + s * reach, 0.5f - c * reach};
}

Vertex RadialQuad::At(Vector2 uv) const {
    const auto& corners = inner_.Vertices();
    const Vertex& first = corners[0];
    const Vertex& second = corners[1];
    const Vertex& third = corners[2];
    // Affine in uv from corner 0, with corner 1 along u and corner 2 along v; the colour is corner
    // 0's alone.
    auto mix = [&uv](float a, float b, float c) { return a + (b - a) * uv.X + (c - a) * uv.Y; };
    return Vertex({mix(first.Position.X, second.Position.X, third.Position.X),
                   mix(first.Position.Y, second.Position.Y, third.Position.Y),
                   mix(first.Position.Z, second.Position.Z, third.Position.Z)},
                  first.Color,
                  {mix(first.TextureCoordinate.X, second.TextureCoordinate.X, third.TextureCoordinate.X),
                   mix(first.TextureCoordinate.Y, second.TextureCoordinate.Y, third.TextureCoordinate.Y)});
}

std::size_t RadialQuad::BuildSegments() {
    // Example: progress 0.3 sweeps 0.6π, so the first cut gives segment [0, π/4], the second is
    // capped at 0.6π and the loop stops, for two segments; progress 0 builds none.
    const float sweep = std::clamp(progress_, 0.0f, 1.0f) * kTurn;
    std::size_t count = 0;
    float from = 0;
    for (float cut : kCuts) {
        const float to = std::min(cut, sweep);
        if (from < to) {
            Pelmora2D::Visual::Quad& segment = segments_[count++];
            auto& vertices = segment.Vertices();
            vertices[0] = At({0.5f, 0.5f});
            vertices[1] = At(Boundary(from));
            vertices[2] = At(Boundary(to));
            // The quad's second triangle (corners 3, 2, 1) collapses onto the arc's chord.
            vertices[3] = vertices[1];
            segment.RefreshBounds();
        }
        if (cut >= sweep) {
            break;
        }
        from = cut;
    }
    return count;
}

void RadialQuad::Draw(Pelmora2D::Visual::BatchSelector& selector) {
    // Segments are rebuilt on every draw, so progress and refresh changes show without any extra
    // call.
    const std::size_t count = BuildSegments();
    for (std::size_t i = 0; i < count; ++i) {
        segments_[i].Draw(selector);
    }
}

std::unique_ptr<Pelmora2D::Visual::IQuad> RadialSprite::CreateQuad() {
    return std::make_unique<RadialQuad>();
}

float RadialSprite::Progress() const {
    return Radial().Progress();
}

void RadialSprite::SetProgress(float value) {
    Radial().SetProgress(value);
}

}  // namespace Velvane::Controls
