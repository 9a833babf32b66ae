#pragma once

#include <cstdint>

namespace Pelmora2D::Graphics {

// How textures are sampled: always bilinear, edges clamped or repeated in both directions.
enum class SamplerMode : std::int32_t {
    LinearClamp = 0,
    LinearWrap = 1,
};

}  // namespace Pelmora2D::Graphics
