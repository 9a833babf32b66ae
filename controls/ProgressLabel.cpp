#include "controls/ProgressLabel.h"

#include <cmath>
#include <limits>
#include <span>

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
        // Formatted into a kept buffer and copied into the label's text: no allocation per step.
        const Pelmora2D::FormatArgument value(CurrentValue());
        shown_.clear();
        Pelmora2D::CompositeFormat::AppendFormat(shown_, format_,
                                                 std::span<const Pelmora2D::FormatArgument>(&value, 1));
        SetTextString(shown_);
        ++step_;
    }
}

}  // namespace Velvane::Controls
