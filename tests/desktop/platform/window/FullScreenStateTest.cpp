/*
 * Checks how FullScreenState brings a window to a requested full-screen state through three
 * callbacks: one reads the window's state, one asks for a change and may refuse it, and one
 * settles the pending change. The tests expect Apply to ask nothing when Requested already matches
 * the window. After a settled request, Requested takes the state the window reached. A refusal
 * sets it back to the window's state, and an unsettled request leaves it as it was. Each callback
 * must be given.
 */
#include <gtest/gtest.h>

#include "desktop/platform/window/FullScreenState.h"
#include "engine/util/Exceptions.h"

namespace Velvane::Desktop::Platform {
namespace {

// A window that goes where it is asked unless it refuses, and that may need settling.
struct FakeWindow {
    bool fullScreen = false;
    bool refuses = false;
    bool settles = true;
    bool reachesOnSettle = true;
    int requests = 0;
    // pending holds the last accepted request until a settle. With reachesOnSettle false, a settle
    // still succeeds but leaves the window as it was.
    bool pending = false;

    FullScreenState State() {
        return FullScreenState([this] { return fullScreen; },
                               [this](bool wanted) {
                                   ++requests;
                                   if (refuses) {
                                       return false;
                                   }
                                   pending = wanted;
                                   return true;
                               },
                               [this] {
                                   if (settles && reachesOnSettle) {
                                       fullScreen = pending;
                                   }
                                   return settles;
                               });
    }
};

TEST(FullScreenStateTest, NothingIsAskedWhenTheWindowIsThereAlready) {
    FakeWindow window;
    FullScreenState state = window.State();
    state.Apply();
    EXPECT_EQ(window.requests, 0);
}

TEST(FullScreenStateTest, AnAcceptedAndSettledRequestTakesTheStateTheWindowReached) {
    FakeWindow window;
    FullScreenState state = window.State();
    state.Requested = true;
    state.Apply();
    EXPECT_TRUE(window.fullScreen);
    EXPECT_TRUE(state.Requested);

    window.reachesOnSettle = false;
    state.Requested = false;
    state.Apply();
    // The settle left fullScreen true, so Requested is reset to match the window, even though
    // false was asked for.
    EXPECT_TRUE(state.Requested) << "the window stayed full screen";
}

TEST(FullScreenStateTest, ARefusalFallsBackToTheWindowAndAnUnsettledRequestStays) {
    FakeWindow window;
    window.refuses = true;
    FullScreenState refused = window.State();
    refused.Requested = true;
    refused.Apply();
    // The window refused and is not full screen, so Requested falls back to false.
    EXPECT_FALSE(refused.Requested);

    FakeWindow slow;
    slow.settles = false;
    FullScreenState unsettled = slow.State();
    unsettled.Requested = true;
    unsettled.Apply();
    EXPECT_TRUE(unsettled.Requested);
    EXPECT_FALSE(slow.fullScreen);
}

TEST(FullScreenStateTest, EveryCallbackIsRequired) {
    auto yes = [] { return true; };
    auto request = [](bool) { return true; };
    // An empty std::function for any one of the three callbacks throws ArgumentNullException.
    EXPECT_THROW(FullScreenState({}, request, yes), Pelmora2D::ArgumentNullException);
    EXPECT_THROW(FullScreenState(yes, {}, yes), Pelmora2D::ArgumentNullException);
    EXPECT_THROW(FullScreenState(yes, request, {}), Pelmora2D::ArgumentNullException);
}

}  // namespace
}  // namespace Velvane::Desktop::Platform
