/*
 * Checks ProgressLabel's count-up. ValueAt gives the value shown at a step of a 15-step count,
 * computed in single precision so large targets round. A label on screen advances one step per
 * frame from 0 to its target, then leaves its text alone.
 */
#include <gtest/gtest.h>

#include <climits>

#include "controls/ProgressLabel.h"
#include "controls/VelvaneLabelUtil.h"
#include "tests/controls/ControlsFixture.h"

namespace Velvane::Controls {
namespace {

using Pelmora2D::Visual::Node;
using Testing::ControlsFixture;

// Values are target · step / 15 truncated toward zero, e.g. 4321 · 7 / 15 = 2016.47 → 2016 and
// 1999 · 3 / 15 = 399.8 → 399.
TEST(ProgressLabelValueTest, StepsAreTakenInSinglePrecisionTruncatedAndSaturated) {
    const struct {
        int target, step;
        int value;
    } cases[] = {
        {3000, 0, 0},
        {3000, 1, 200},
        {3000, 15, 3000},
        {4321, 1, 288},
        {4321, 7, 2016},
        {1999, 3, 399},
        {0, 15, 0},
        {-3000, 1, -200},
        // A float holds 2^24 + 1 as 2^24.
        {16777217, 15, 16777216},
        // Rounded up past the target, as a float has it.
        {2000000000, 15, 2000000128},
        {2000000000, 14, 1866666624},
        {INT_MAX, 7, 1002159040},
        // INT_MAX is 2^31 as a float: the largest int.
        {INT_MAX, 15, INT_MAX},
        {INT_MIN, 15, INT_MIN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.target) + " step " + std::to_string(c.step));
        // 15 is the number of steps, so step 15 reaches the target.
        EXPECT_EQ(ProgressLabel::ValueAt(c.target, c.step, 15), c.value);
    }
}

class ProgressLabelTest : public ControlsFixture {};

TEST_F(ProgressLabelTest, CountsOneStepAFrameOverSixteenFramesThenStays) {
    // 15 steps toward 3000, so each step adds 200 to the number put in place of {0}.
    auto label = Node::Create<ProgressLabel>(15, "Total: {0}", 3000);
    EXPECT_TRUE(label->AutoSize());
    screen->AddChild(label, 0);
    std::vector<std::string> shown;
    for (int frame = 0; frame < 18; ++frame) {
        Step();
        shown.push_back(label->TextString());
    }
    for (int step = 0; step <= 15; ++step) {
        // The first frame already shows step 0, so frames 0 to 15 read 0 through 3000.
        EXPECT_EQ(shown[static_cast<std::size_t>(step)], "Total: " + std::to_string(step * 200));
    }
    EXPECT_EQ(shown[16], "Total: 3000");
    EXPECT_EQ(shown[17], "Total: 3000");
    // After the last step the counter stops at 16 instead of growing.
    EXPECT_EQ(label->CurrentStep(), 16);
    // Once the count is over the text is left alone.
    label->SetTextString("kept");
    Step();
    EXPECT_EQ(label->TextString(), "kept");
}

}  // namespace
}  // namespace Velvane::Controls
