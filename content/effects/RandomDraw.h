#pragma once

#include "engine/util/Maths.h"

namespace Velvane::Content::Effects {

// A uniform draw in [0, 1) from the shared random generator, narrowed to single precision, as the
// effects draw every random value.
inline float NextFloat() {
    return static_cast<float>(Pelmora2D::Maths::Random().NextDouble());
}

}  // namespace Velvane::Content::Effects
