#pragma once

#include <string>

#include "controls/VelvaneLabel.h"

namespace Velvane::Controls {

// A label that counts a number up to its target: each update shows the format (one placeholder)
// filled with the next of StepCount + 1 values, 0, target / StepCount, ..., target, and then keeps
// the last one. The values are taken in single precision and truncated, so a large target shows
// what a float can hold of it; one at or beyond the int range shows the largest int.
class ProgressLabel : public VelvaneLabel {
public:
    static constexpr int DefaultStepCount = 15;

    // Box (0, 0), following its text.
    ProgressLabel(float fontSize, std::string format, int target);

    // (int)(target x step / stepCount) in single precision, saturated to the int range (NaN: 0).
    static int ValueAt(int target, int step, int stepCount) noexcept;
    int CurrentValue() const noexcept { return ValueAt(target_, step_, stepCount_); }

    const std::string& Format() const noexcept { return format_; }
    int Target() const noexcept { return target_; }
    int StepCount() const noexcept { return stepCount_; }
    // The step the next update shows; past StepCount the count is over.
    int CurrentStep() const noexcept { return step_; }

    // The label's own update, then the next value while the count runs.
    void Update(float dt) override;

private:
    std::string format_;
    int stepCount_ = DefaultStepCount;
    int step_ = 0;
    int target_;
};

}  // namespace Velvane::Controls
