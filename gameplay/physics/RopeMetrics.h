#pragma once

#include <cstdint>

namespace Velvane::Gameplay {

// How a rope of a given length is cut into equal parts.
struct RopeMetrics {
    std::int32_t PartCount = 0;
    // Metres.
    float PartLength = 0.0f;
};

}  // namespace Velvane::Gameplay
