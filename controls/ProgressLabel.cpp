#include "controls/ProgressLabel.h"

#include <cmath>
#include <limits>

#include "engine/util/CompositeFormat.h"

namespace Velvane::Controls {

ProgressLabel::ProgressLabel(float fontSize, std::string format, int target)
    : VelvaneLabel(fontSize, Pelmora2D::Vector2{0, 0}), format_(std::move(format)), target_(target) {
    SetAutoSize(true);
}

int ProgressLabel::ValueAt(int target, int step, int stepCount) noexcept {
    const float value = static_cast<float>(target) * static_cast<float>(step) / static_cast<float>(stepCount);
    // 2^31 is exact in single precision; every float below it and above -2^31 fits an int.
    constexpr float Limit = 2147483648.0f;
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= Limit) {
        return std::numeric_limits<int>::max();
    }
    if (value <= -Limit) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

void ProgressLabel::Update(float dt) {
    VelvaneLabel::Update(dt);
    if (step_ <= stepCount_) {
        // Formatted into the label's own text, whose storage stays: no allocation per step.
        SetTextString({});
        AppendFormat(format_, Pelmora2D::FormatArgument(CurrentValue()));
        ++step_;
    }
}

}  // namespace Velvane::Controls
