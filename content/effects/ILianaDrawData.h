#pragma once

#include <span>

#include "engine/util/Vector.h"

namespace Velvane::Content::Effects {

// Where a vine runs: its points from one end to the other, in physics units (metres, 1/30 of a view
// unit). A vine's band reads them again every time it is rebuilt.
class ILianaDrawData {
public:
    virtual ~ILianaDrawData() = default;

    // Valid until the next call.
    virtual std::span<const Pelmora2D::Vector2> Points() = 0;
};

}  // namespace Velvane::Content::Effects
