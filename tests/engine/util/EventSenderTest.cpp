/*
 * Checks how EventSender dispatches when listeners add or remove listeners during a raise, when
 * the same listener is added twice, when the sender is disabled, and when a listener raises the
 * same sender again.
 */
#include "engine/util/EventSender.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

namespace Pelmora2D::Events {
namespace {

TEST(EventSenderTest, ListenerRemovingItselfIsCalledOnceAndAddedOnesWaitForTheNextRaise) {
    EventSender<> sender;
    std::vector<std::string> calls;
    Action late = [&] { calls.push_back("late"); };
    // Declared before assignment so the lambda can capture it by reference and remove itself.
    Action self;
    self = [&] {
        calls.push_back("self");
        sender.RemoveListener(self);
        sender.AddListener(late);
    };
    sender.AddListener(self);
    sender.AddListener([&] { calls.push_back("other"); });

    sender.SendEvent();
    // late was added during the first raise, so it is first called in the second raise, after
    // "other".
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "other"}));
    calls.clear();
    sender.SendEvent();
    EXPECT_EQ(calls, (std::vector<std::string>{"other", "late"}));
}

TEST(EventSenderTest, ListenerRemovedByAnEarlierOneIsStillCalledInThatRaise) {
    EventSender<> sender;
    int secondCalls = 0;
    Action second = [&] { ++secondCalls; };
    sender.AddListener([&] { sender.RemoveListener(second); });
    sender.AddListener(second);
    // The first listener removes second, yet second still runs in that raise and only stops from
    // the next one, leaving secondCalls at 1.
    sender.SendEvent();
    sender.SendEvent();
    EXPECT_EQ(secondCalls, 1);
}

TEST(EventSenderTest, DuplicatesAreCalledTwiceAndRemovedOneAtATime) {
    EventSender<> sender;
    int calls = 0;
    Action hit = [&] { ++calls; };
    sender.AddListener(hit);
    sender.AddListener(hit);
    sender.SendEvent();
    EXPECT_EQ(calls, 2);
    // Removing drops one of the two copies, so the next raise adds 1 and calls goes from 2 to 3.
    sender.RemoveListener(hit);
    sender.SendEvent();
    EXPECT_EQ(calls, 3);
}

TEST(EventSenderTest, DisabledSenderCallsOnlyTypedListenersWithTheDefaultValue) {
    EventSender<int> sender;
    int plain = 0;
    std::vector<int> typed;
    sender.AddListener(Action([&] { ++plain; }));
    sender.AddListener(ActionOf<int>([&](int v) { typed.push_back(v); }));
    // While disabled, SendEvent skips plain Action listeners and calls ActionOf<int> listeners
    // with int's default 0, and SendObject passes its value to them.
    sender.SetEnabled(false);
    sender.SendEvent();
    EXPECT_EQ(plain, 0);
    EXPECT_EQ(typed, std::vector<int>{0});
    sender.SendObject(7);
    EXPECT_EQ(typed, (std::vector<int>{0, 7}));
    sender.SetEnabled(true);
    sender.SendEvent();
    EXPECT_EQ(plain, 1);
}

TEST(EventSenderTest, RaisingAgainFromOwnListenerFailsInsteadOfCorruptingTheRaise) {
    EventSender<> sender;
    int depth = 0;
    int after = 0;
    sender.AddListener([&] {
        // The depth check lets only the first call re-raise, so the nested raise does not recurse.
        if (depth++ == 0) {
            sender.SendEvent();
        }
    });
    sender.AddListener([&] { ++after; });
    EXPECT_TRUE(Velvane::Testing::ThrowsWithMessage<InvalidOperationException>(
        [&] { sender.SendEvent(); }, "Collection was modified; enumeration operation may not execute."));
    // The nested raise ran to its end; the outer one stopped after the listener that re-raised.
    EXPECT_EQ(after, 1);
    // The sender is usable afterwards.
    depth = 1;
    sender.SendEvent();
    EXPECT_EQ(after, 2);
}

}  // namespace
}  // namespace Pelmora2D::Events
