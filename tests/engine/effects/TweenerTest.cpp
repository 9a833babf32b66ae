#include "engine/effects/tweening/Tweener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

namespace Pelmora2D::Effects::Tweening {
namespace {

struct Target : Object {
    float value = 0;
    Vector2 point;
    std::vector<float> history;
};

const GetSetValue<Target, float>& Value() {
    static const GetSetValue<Target, float> accessor([](Target& t) { return t.value; },
                                                     [](Target& t, float v) {
                                                         t.value = v;
                                                         t.history.push_back(v);
                                                     });
    return accessor;
}

class TweenerTest : public ::testing::Test {
protected:
    Target owner;
    Tweener tweener{&owner};
};

TEST_F(TweenerTest, TweenRunsToItsEndWithoutCarryingTime) {
    int done = 0;
    tweener.Start(1).Tween(Value(), 10.0f).OnComplete([&] { ++done; });
    tweener.Update(0.6f);
    EXPECT_FLOAT_EQ(owner.value, 6);
    EXPECT_EQ(done, 0);
    tweener.Update(0.6f);
    EXPECT_EQ(owner.value, 10);  // exactly the end value, ratio clamped to 1
    EXPECT_EQ(done, 1);
    EXPECT_EQ(tweener.Count(), 0u);
}

TEST_F(TweenerTest, TweensUpdateInStartOrderAndThoseStartedByActionsWaitAPass) {
    std::string order;
    Target other;
    tweener.Start(0.1f).OnComplete([&] {
        order += "a";
        tweener.Start(0.1f).OnComplete([&] { order += "c"; });
    });
    tweener.Start(0.1f, std::nullopt, &other).Tween(Value(), 1.0f).OnComplete([&] { order += "b"; });
    tweener.Update(0.2f);
    EXPECT_EQ(order, "ab");
    EXPECT_EQ(other.value, 1);    // an explicit target is driven instead of the owner
    EXPECT_EQ(owner.value, 0);
    EXPECT_EQ(tweener.Count(), 1u);
    tweener.Update(0.2f);
    EXPECT_EQ(order, "abc");
}

TEST_F(TweenerTest, StartValueIsTakenAtTheFirstUpdate) {
    TweenObject& tween = tweener.Start(1).Tween(Value(), 10.0f);
    (void)tween;
    owner.value = 5;
    tweener.Update(0.5f);
    EXPECT_FLOAT_EQ(owner.value, 7.5f);
}

TEST_F(TweenerTest, SequenceStepsGetWholeUpdatesAndStartOnTheNextOne) {
    std::string order;
    tweener.StartSequence(0.5f)
        .Tween(Value(), 1.0f)
        .OnComplete([&] { order += "1"; })
        .Append(0.5f)
        .Tween(Value(), 3.0f)
        .OnComplete([&] { order += "2"; });
    tweener.Update(0.7f);
    EXPECT_EQ(order, "1");
    EXPECT_EQ(owner.value, 1);
    tweener.Update(0.7f);
    EXPECT_EQ(order, "12");
    EXPECT_EQ(owner.value, 3);
    EXPECT_EQ(tweener.Count(), 0u);
}

TEST_F(TweenerTest, RepeatForeverRestartsFromTheValuesItReached) {
    int firstStepDone = 0;
    Sequence* sequence = Sequence::New(&owner);
    sequence->Append(1).Tween(Value(), 2.0f).OnComplete([&] { ++firstStepDone; }).Append(1);
    sequence->LastTween().Tween(Value(), 0.0f);
    tweener.Start(RepeatForever::New(sequence), 3);
    for (int i = 0; i < 5; ++i) {
        tweener.Update(1);
    }
    // Steps: 2, 0, 2, 0, 2: the sequence restarts in the update in which it finished.
    EXPECT_EQ(owner.history, (std::vector<float>{2, 0, 2, 0, 2}));
    EXPECT_EQ(firstStepDone, 1);  // completion actions run only the first time through
    EXPECT_EQ(tweener.Count(), 1u);
    tweener.Stop(3);
    EXPECT_EQ(tweener.Count(), 0u);
}

TEST_F(TweenerTest, StopRemovesTaggedTweensOnlyAndFailsInsideAPass) {
    tweener.Start(1, 7).Tween(Value(), 1.0f);
    tweener.Start(1, 7);
    tweener.Start(1);
    tweener.Stop(7);
    EXPECT_EQ(tweener.Count(), 1u);
    tweener.Start(1, 9);
    tweener.Start(0.1f).OnComplete([&] { tweener.Stop(9); });
    EXPECT_THROW(tweener.Update(0.5f), NotImplementedException);
    EXPECT_EQ(tweener.Count(), 3u);  // the failed pass was ended with nothing removed
    tweener.Update(0.1f);            // the tweener is still usable: the finished tween goes now
    EXPECT_EQ(tweener.Count(), 2u);
}

TEST_F(TweenerTest, CleanFromACompletionActionFreesEveryTweenOnceAtTheEndOfThePass) {
    tweener.Start(0.1f).OnComplete([&] { tweener.Clean(); });
    TweenObject& later = tweener.Start(5).Tween(Value(), 100.0f);
    tweener.Update(0.2f);
    EXPECT_EQ(tweener.Count(), 0u);
    EXPECT_EQ(owner.value, 0);           // the second tween was not updated after the clean
    EXPECT_EQ(later.SetterCount(), 0u);  // it went back to its pool, cleaned
}

TEST_F(TweenerTest, NullCompletionActionIsRefused) {
    EXPECT_TRUE(Velvane::Testing::ThrowsWithMessage<ArgumentNullException>(
        [&] { tweener.Start(1).OnComplete(Action()); }, "Value cannot be null. (Parameter 'action')"));
}

TEST_F(TweenerTest, ZeroDurationCompletesOnlyOnAPositiveStep) {
    int done = 0;
    tweener.Start(0).Tween(Value(), 4.0f).OnComplete([&] { ++done; });
    tweener.Update(0);
    EXPECT_EQ(done, 0);
    tweener.Update(0.01f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(owner.value, 4);
}

TEST_F(TweenerTest, PooledTweensAreReused) {
    TweenObject* first = &tweener.Start(0.1f);
    tweener.Update(1);
    TweenObject* second = &tweener.Start(0.1f);
    EXPECT_EQ(first, second);
    tweener.Clean();
}

TEST(GetSetValueTest, TargetOfAnotherTypeIsACastFailure) {
    struct Other : Object {};
    Other other;
    EXPECT_THROW(Value().Get(other), InvalidCastException);
}

}  // namespace
}  // namespace Pelmora2D::Effects::Tweening
