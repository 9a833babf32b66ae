#pragma once

namespace Velvane::Screens {

// A decoration of a chapter planet that changes with how near the front the planet is: depth runs
// from 0 (beside the front planet) to 1 (exactly in front).
class IDepthDependent {
public:
    virtual ~IDepthDependent() = default;
    virtual void SetDepth(float depth) = 0;
};

}  // namespace Velvane::Screens
