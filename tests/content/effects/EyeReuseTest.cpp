#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <span>

#include "bench/support/AllocationCounter.h"
#include "content/effects/RandomAnimationEye.h"
#include "engine/visual/MovieClip.h"
#include "tests/content/effects/EffectsFixture.h"

namespace Velvane::Content::Effects {
namespace {

using Pelmora2D::Visual::MovieClip;
using Pelmora2D::Visual::Node;
using Testing::FakePlayScreen;

const EyeAnimation kBlink[] = {{"McEyeBlink", std::nullopt, false, false}};

// An eye whose only random animation is the blink.
class BlinkingEye : public RandomAnimationEye {
public:
    using RandomAnimationEye::RandomAnimationEye;
    std::span<const EyeAnimation> Animations() const override { return kBlink; }
};

class EyeReuseTest : public Testing::GameContentEffectsFixture {
protected:
    // Updates the eye through its next blink (the delay is 10 s at most) and the blink's end; gives
    // the blink's clip and its play head after the update that started it.
    struct Blink {
        const Node* Clip = nullptr;
        float StartFrame = -1;
    };
    static Blink RunBlinkCycle(RandomAnimationEye& eye) {
        Blink blink;
        for (int frame = 0; frame < 700 && !eye.Playing(); ++frame) {
            eye.UpdateNode(FrameTime);
        }
        if (const auto* clip = dynamic_cast<const MovieClip*>(eye.EyeClip().get()); clip && eye.Playing()) {
            blink = {clip, clip->CurrentFrame()};
        }
        for (int frame = 0; frame < 700 && eye.Playing(); ++frame) {
            eye.UpdateNode(FrameTime);
        }
        EXPECT_FALSE(eye.Playing());
        return blink;
    }
};

// The second blink shows the clip the first one made, played again from its first frame, and its
// whole cycle (the delay, the blink, the resting view again, the next delay) allocates nothing.
TEST_F(EyeReuseTest, ASecondBlinkCycleAllocatesNothing) {
    FakePlayScreen game;
    auto eye = Node::Create<BlinkingEye>(&game);
    const std::uint64_t start = Bench::AllocationCount();
    const Blink first = RunBlinkCycle(*eye);
    const std::uint64_t afterFirst = Bench::AllocationCount();
    const Blink second = RunBlinkCycle(*eye);
    const std::uint64_t afterSecond = Bench::AllocationCount();

    ASSERT_NE(first.Clip, nullptr);
    EXPECT_GT(first.StartFrame, 0);     // one update into the blink
    EXPECT_GT(afterFirst - start, 0u);  // the counter sees the first blink's new clip
    EXPECT_EQ(second.Clip, first.Clip);
    EXPECT_EQ(second.StartFrame, first.StartFrame);
    EXPECT_EQ(afterSecond - afterFirst, 0u);
    EXPECT_EQ(eye->EyeClip(), eye->DefaultEye());
}

}  // namespace
}  // namespace Velvane::Content::Effects
