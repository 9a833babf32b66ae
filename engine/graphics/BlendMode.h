#pragma once

#include <cstdint>

namespace Pelmora2D::Graphics {

// How a run of triangles is combined with what is already drawn.
enum class BlendMode : std::int32_t {
    AlphaBlend = 0,        // source-over; vertex colours are already premultiplied
    Additive = 1,          // plus
    NonPremultiplied = 2,  // source-over after multiplying each vertex colour by its own alpha
};

}  // namespace Pelmora2D::Graphics
