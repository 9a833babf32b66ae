/*
 * Counts a label's number up across updates: each Update refills the text from the format with
 * ValueAt of the current step, so a value comes from the step alone and is never accumulated.
 */
#include "controls/ProgressLabel.h"

#include "engine/util/CompositeFormat.h"
#include "engine/util/Numbers.h"

namespace Velvane::Controls {

ProgressLabel::ProgressLabel(float fontSize, std::string format, int target)
    : VelvaneLabel(fontSize, Pelmora2D::Vector2{0, 0}), format_(std::move(format)), target_(target) {
    SetAutoSize(true);
}

int ProgressLabel::ValueAt(int target, int step, int stepCount) noexcept {
    // Example: target 100 at step 7 of 15 gives 700 / 15 = 46.67, shown as 46.
    const float value = static_cast<float>(target) * static_cast<float>(step) / static_cast<float>(stepCount);
    return Pelmora2D::Numbers::TruncateToInt(value);
}

void ProgressLabel::Update(float dt) {
    VelvaneLabel::Update(dt);
    // Steps 0 through StepCount each show once, 16 updates by default; after that the text stays
    // as it is.
    if (step_ <= stepCount_) {
        // Formatted into the label's own text, whose storage stays: no allocation per step.
        SetTextString({});
        AppendFormat(format_, Pelmora2D::FormatArgument(CurrentValue()));
        ++step_;
    }
}

}  // namespace Velvane::Controls
