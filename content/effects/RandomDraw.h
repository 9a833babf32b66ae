#pragma once

#include "engine/util/Maths.h"

namespace Velvane::Content::Effects {

// Float in [0, 1) from the global RNG (the double result narrowed to float); every effect takes
// its random values from here.
inline float NextFloat() {
    return static_cast<float>(Pelmora2D::Maths::Random().NextDouble());
}

}  // namespace Velvane::Content::Effects
