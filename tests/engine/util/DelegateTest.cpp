/*
 * Checks how Delegate and Action compare and call across member bindings, plain functions,
 * captureless and capturing lambdas, empty delegates, and bindings that hold a shared_ptr to their
 * target.
 */
#include "engine/util/Delegate.h"

#include <gtest/gtest.h>

namespace Pelmora2D {
namespace {

struct Counter {
    int calls = 0;
    void Hit() { ++calls; }
    void Other() {}
    // Returns the running total so a call through a bound delegate shows which object it reached.
    int Add(int a) { return calls += a; }
};

int FreeTwice(int a) { return 2 * a; }

TEST(DelegateTest, MemberBindingsCompareByObjectAndMethod) {
    Counter a;
    Counter b;
    auto hitA = Action::Bind<&Counter::Hit>(&a);
    EXPECT_EQ(hitA, Action::Bind<&Counter::Hit>(&a));
    EXPECT_NE(hitA, Action::Bind<&Counter::Hit>(&b));
    EXPECT_NE(hitA, Action::Bind<&Counter::Other>(&a));
    hitA();
    EXPECT_EQ(a.calls, 1);
    auto add = Delegate<int(int)>::Bind<&Counter::Add>(&a);
    // calls is already 1 from hitA(), so adding 4 gives 5.
    EXPECT_EQ(add(4), 5);
}

TEST(DelegateTest, FunctionsAndCapturelessLambdasCompareByFunction) {
    Delegate<int(int)> f = &FreeTwice;
    EXPECT_EQ(f, Delegate<int(int)>(&FreeTwice));
    EXPECT_EQ(f(3), 6);
    auto lambda = [](int x) { return x + 1; };
    // Two delegates made from the same captureless lambda compare equal, like two made from the
    // same function.
    EXPECT_EQ(Delegate<int(int)>(lambda), Delegate<int(int)>(lambda));
    EXPECT_NE(Delegate<int(int)>(lambda), f);
}

TEST(DelegateTest, CapturingLambdasEqualOnlyTheirCopies) {
    int hits = 0;
    Action a = [&hits] { ++hits; };
    Action copy = a;
    Action same = [&hits] { ++hits; };
    EXPECT_EQ(a, copy);
    // same has an identical body but is a separate lambda, so only the copy compares equal to a.
    EXPECT_NE(a, same);
    copy();
    EXPECT_EQ(hits, 1);
}

TEST(DelegateTest, EmptyDelegatesEqualEachOtherAndFailWhenCalled) {
    Action empty;
    EXPECT_FALSE(empty);
    EXPECT_EQ(empty, Action(nullptr));
    // Calling an empty delegate throws instead of doing nothing.
    EXPECT_THROW(empty(), InvalidOperationException);
}

TEST(DelegateTest, SharedBindingKeepsItsTargetAlive) {
    std::weak_ptr<Counter> watch;
    Action hit;
    {
        auto owned = std::make_shared<Counter>();
        watch = owned;
        hit = Action::Bind<&Counter::Hit>(owned);
    }
    // The binding holds its own reference, so the Counter survives owned leaving scope until hit
    // is reset to nullptr.
    ASSERT_FALSE(watch.expired());
    hit();
    EXPECT_EQ(watch.lock()->calls, 1);
    hit = nullptr;
    EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace Pelmora2D
