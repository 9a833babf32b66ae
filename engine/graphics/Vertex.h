#pragma once

#include <cstddef>
#include <functional>

#include "engine/graphics/Color.h"
#include "engine/util/Vector.h"

namespace Pelmora2D::Graphics {

// One corner of a triangle handed to the renderer. Position is given in the coordinates the draw's
// transform expects (only x and y are read); TextureCoordinate is normalised, (0, 0) the
// top-left texel corner and (1, 1) the bottom-right.
struct Vertex {
    Vector3 Position;
    Graphics::Color Color;
    Vector2 TextureCoordinate;

    constexpr Vertex() = default;
    constexpr Vertex(Vector3 position, Graphics::Color color, Vector2 textureCoordinate) noexcept
        : Position(position), Color(color), TextureCoordinate(textureCoordinate) {}

    // Float comparison: NaN never equals, 0 equals -0.
    friend constexpr bool operator==(const Vertex& a, const Vertex& b) noexcept {
        return a.Position == b.Position && a.Color == b.Color && a.TextureCoordinate == b.TextureCoordinate;
    }
};

}  // namespace Pelmora2D::Graphics

template <>
struct std::hash<Pelmora2D::Graphics::Vertex> {
    std::size_t operator()(const Pelmora2D::Graphics::Vertex& v) const noexcept {
        // std::hash<float> gives 0 and -0 the same hash, which keeps hashing consistent with ==.
        std::hash<float> f;
        std::size_t h = f(v.Position.X);
        h = h * 31u + f(v.Position.Y);
        h = h * 31u + f(v.Position.Z);
        h = h * 31u + v.Color.PackedValue();
        h = h * 31u + std::hash<Pelmora2D::Vector2>()(v.TextureCoordinate);
        return h;
    }
};
