#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "bench/support/AllocationCounter.h"
#include "engine/input/Touch.h"
#include "gameplay/IClickable.h"
#include "gameplay/VelvaneBodyClip.h"
#include "tests/gameplay/GameplayFixture.h"

namespace Velvane::Gameplay {
namespace {

using Pelmora2D::Input::Touch;
using Testing::GameplayFixture;

// A clickable that takes part in every offer of a free touch and refuses it.
class Refusing : public VelvaneBodyClip, public IClickable {
public:
    Refusing(LevelBuilderBase& builder, BodyHandle body) : VelvaneBodyClip(builder, std::move(body), nullptr, nullptr) {}

    int Priority(Vector2) override { return 0; }
    float TouchDistance(Vector2 point) override { return VelvaneBodyClip::TouchDistance(point); }
    bool AcceptFreeTouches() const override { return true; }
    bool TouchBegan(Touch&) override {
        ++offers;
        return false;
    }
    void TouchEnd(Touch&) override {}
    void TouchMove(Touch&) override {}

    int offers = 0;
};

class RestingFingerAllocationTest : public GameplayFixture {
protected:
    std::shared_ptr<Refusing> AddRefusing(Vector2 at) {
        return BodyClip::Create<Refusing>(Builder(), CircleBody(at, 0.2f));
    }
};

// A finger resting among clickables that all refuse it is offered to them again every frame; once
// the first offer has sized the candidate list, the offers allocate nothing.
TEST_F(RestingFingerAllocationTest, OffersToRefusingClickablesAllocateNothingOnceWarm) {
    VelvaneGame& game = Load({});
    auto near = AddRefusing({10.2f, 10});
    auto far = AddRefusing({9.5f, 10.5f});
    auto farther = AddRefusing({10.8f, 9.4f});
    Touch touch;
    touch.Position = harness.LevelToCanvas({10, 10});

    ASSERT_FALSE(game.ProcessTouchIsFree(touch, true));
    const std::uint64_t before = Bench::AllocationCount();
    for (int frame = 0; frame < 60; ++frame) {
        EXPECT_FALSE(game.ProcessTouchIsFree(touch, true));
    }
    const std::uint64_t after = Bench::AllocationCount();

    EXPECT_EQ(after - before, 0u);
    EXPECT_EQ(near->offers, 61);
    EXPECT_EQ(far->offers, 61);
    EXPECT_EQ(farther->offers, 61);
}

}  // namespace
}  // namespace Velvane::Gameplay
