#pragma once

#include <cstdint>

namespace Pelmora2D::Visual::Text {

// Horizontal alignment of each line of a label within its box.
enum class TextAlign : std::int32_t {
    Left = 0,
    Right = 1,
    Center = 2,
};

}  // namespace Pelmora2D::Visual::Text
