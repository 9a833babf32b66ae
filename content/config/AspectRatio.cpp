/*
 * Builds the three aspect ratios once in a function-local static; Default and Widest return its
 * entries at index 1 and 2.
 */
#include "content/config/AspectRatio.h"

namespace Velvane::Content {

const std::array<AspectRatio, 3>& AspectRatio::Aspects() {
    static const std::array<AspectRatio, 3> aspects{{
        {"4X3", 64.0f / 45.0f},
        {"", 5.0f / 3.0f},
        {"16X9", 16.0f / 9.0f},
    }};
    return aspects;
}

const AspectRatio& AspectRatio::Default() {
    return Aspects()[1];
}

const AspectRatio& AspectRatio::Widest() {
    return Aspects()[2];
}

}  // namespace Velvane::Content
