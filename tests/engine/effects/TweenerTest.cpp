#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/effects/tweening/Tweener.h"
#include "engine/visual/Node.h"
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

// Level objects clean their tweens from completion actions all the time: from a flat tween, from a
// step of a sequence (nested or not), from inside an endless repeat, twice over, or by disposing
// the node that owns the tweener. Each time the pass must end normally, nothing of the cleaned
// tweens may run again, and every tween must be back in its pool exactly once and whole: the
// next tweens started are distinct objects and a reused sequence starts at its first step.
TEST(TweenerCleanTest, CleanFromAnAction) {
    struct Case {
        const char* name;
        // Starts tweens on the tweener; one of their actions calls clean. Returns nothing: the
        // tweens record into log.
        std::function<void(Tweener&, Target&, const std::function<void()>& clean, std::string& log)> arrange;
        bool twice = false;
        bool disposeNode = false;
    };
    auto flat = [](Tweener& t, Target& owner, const std::function<void()>& clean, std::string& log) {
        t.Start(0.1f).OnComplete([&log, clean] {
            log += "a";
            clean();
        });
        t.Start(1, std::nullopt, &owner).Tween(Value(), 5.0f).OnComplete([&log] { log += "x"; });
    };
    auto sequenceStep = [](Tweener& t, Target& owner, const std::function<void()>& clean, std::string& log) {
        t.StartSequence(0.1f)
            .OnComplete([&log, clean] {
                log += "a";
                clean();
            })
            .OnComplete([&log] { log += "x"; })  // a later action of the same step
            .Append(0.1f)
            .OnComplete([&log] { log += "x"; });
        t.Start(1, std::nullopt, &owner).Tween(Value(), 5.0f);
    };
    auto nestedStep = [](Tweener& t, Target& owner, const std::function<void()>& clean, std::string& log) {
        Sequence* inner = Sequence::New(&owner);
        inner->Append(0.1f).OnComplete([&log, clean] {
            log += "a";
            clean();
        });
        Sequence& outer = t.StartSequence();
        outer.Append(inner).Append(0.1f).OnComplete([&log] { log += "x"; });
    };
    auto inRepeat = [](Tweener& t, Target& owner, const std::function<void()>& clean, std::string& log) {
        Sequence* steps = Sequence::New(&owner);
        steps->Append(0.1f).Tween(Value(), 1.0f).OnComplete([&log, clean] {
            log += "a";
            clean();
        });
        steps->Append(0.1f).Tween(Value(), 2.0f).OnComplete([&log] { log += "x"; });
        t.Start(RepeatForever::New(steps), 4);
    };
    auto repeatOfNested = [](Tweener& t, Target& owner, const std::function<void()>& clean,
                             std::string& log) {
        Sequence* inner = Sequence::New(&owner);
        inner->Append(0.1f).OnComplete([&log, clean] {
            log += "a";
            clean();
        });
        Sequence* outer = Sequence::New(&owner);
        outer->Append(inner).Append(0.1f).OnComplete([&log] { log += "x"; });
        t.Start(RepeatForever::New(outer), std::nullopt);
    };
    const Case cases[] = {
        {"a flat tween", flat},
        {"a step of a sequence", sequenceStep},
        {"a step of a nested sequence", nestedStep},
        {"inside a repeat", inRepeat},
        {"a nested step inside a repeat", repeatOfNested},
        {"twice in one action", nestedStep, true},
        {"twice inside a repeat", inRepeat, true},
        {"the owning node disposed", inRepeat, false, true},
        {"the owning node disposed, then a clean", sequenceStep, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto node = Visual::Node::Create<Visual::Node>();
        Target owner;
        Tweener& tweener = node->Tweener();
        std::string log;
        std::function<void()> clean = [&] {
            if (c.disposeNode) {
                node->Dispose();
            } else {
                tweener.Clean();
            }
            if (c.twice) {
                tweener.Clean();
            }
        };
        c.arrange(tweener, owner, clean, log);

        tweener.Update(0.1f);
        EXPECT_EQ(log, "a");
        EXPECT_EQ(tweener.Count(), 0u);
        const float valueAfterClean = owner.value;
        for (int i = 0; i < 3; ++i) {
            tweener.Update(0.5f);
        }
        EXPECT_EQ(log, "a");  // nothing of the cleaned tweens runs again
        EXPECT_EQ(owner.value, valueAfterClean);

        // Distinct objects, sequences starting at their first step.
        Target other;
        Tweener next(&other);
        std::set<const void*> handedOut;
        std::size_t starts = 0;
        std::string steps;
        for (int i = 0; i < 6; ++i) {
            Sequence& sequence = next.StartSequence(0.1f).OnComplete([&steps] { steps += "1"; });
            handedOut.insert(&sequence.LastTween());
            sequence.Append(0.1f).OnComplete([&steps] { steps += "2"; });
            handedOut.insert(&sequence.LastTween());
            handedOut.insert(&sequence);
            handedOut.insert(&next.Start(1));
            Sequence* looped = Sequence::New(&other);
            looped->Append(1);
            RepeatForever* repeat = RepeatForever::New(looped);
            next.Start(repeat, std::nullopt);
            handedOut.insert(&looped->LastTween());
            handedOut.insert(looped);
            handedOut.insert(repeat);
            starts += 7;
        }
        EXPECT_EQ(handedOut.size(), starts);
        next.Update(0.1f);
        EXPECT_EQ(steps, "111111");
        next.Clean();
    }
}

TEST_F(TweenerTest, TweenStartedInTheCleaningPassSurvivesTheClean) {
    std::string log;
    tweener.Start(0.1f).OnComplete([&] {
        tweener.Start(0.1f).OnComplete([&] { log += "late"; });
        tweener.Clean();
        tweener.Clean();
    });
    tweener.Update(0.1f);
    EXPECT_EQ(tweener.Count(), 1u);
    tweener.Update(0.1f);
    EXPECT_EQ(log, "late");
}

TEST(TweenerLifetimeTest, ATweenerDestroyedWithRunningTweensGivesThemBack) {
    Target owner;
    TweenObject* running = nullptr;
    {
        Tweener dropped(&owner);
        running = &dropped.Start(5).Tween(Value(), 1.0f);
        dropped.Update(0.1f);
    }
    Tweener next(&owner);
    EXPECT_EQ(&next.Start(1), running);  // the most recently returned object is lent out first
    next.Clean();

    // The same through a node dropped without Dispose.
    Sequence* sequence = nullptr;
    {
        auto node = Visual::Node::Create<Visual::Node>();
        sequence = &node->Tweener().StartSequence(1);
    }
    EXPECT_EQ(&next.StartSequence(1), sequence);
    next.Clean();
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
