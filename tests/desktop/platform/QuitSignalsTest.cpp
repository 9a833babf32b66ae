/*
 * Checks that a live QuitSignals instance catches SIGINT and SIGTERM, keeping only the latest
 * until TakePending reads and clears it. It also checks that destroying the instance restores the
 * earlier handlers and leaves other signals untouched.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include "desktop/platform/QuitSignals.h"

namespace Velvane::Desktop::Platform {
namespace {

// Counts calls of EarlierHandler; volatile sig_atomic_t is the type a signal handler may write to.
volatile sig_atomic_t earlierHandlerCalls = 0;

void EarlierHandler(int) {
    earlierHandlerCalls = earlierHandlerCalls + 1;
}

// Passing a null new action reads the installed handler without changing it.
void (*HandlerOf(int signal))(int) {
    struct sigaction action {};
    sigaction(signal, nullptr, &action);
    return action.sa_handler;
}

TEST(QuitSignalsTest, BothSignalsAreOnlyRecordedWhileAnInstanceLivesAndTakenOnce) {
    QuitSignals quitSignals;
    // 0 means no signal is pending.
    EXPECT_EQ(QuitSignals::TakePending(), 0);
    ASSERT_EQ(raise(SIGTERM), 0);
    EXPECT_EQ(QuitSignals::TakePending(), SIGTERM);
    EXPECT_EQ(QuitSignals::TakePending(), 0);
    ASSERT_EQ(raise(SIGINT), 0);
    ASSERT_EQ(raise(SIGTERM), 0);
    EXPECT_EQ(QuitSignals::TakePending(), SIGTERM) << "the latest of two";
    EXPECT_EQ(QuitSignals::TakePending(), 0);

    EXPECT_EQ(QuitSignals::Name(SIGINT), "SIGINT");
    EXPECT_EQ(QuitSignals::Name(SIGTERM), "SIGTERM");
    EXPECT_EQ(QuitSignals::Name(SIGHUP), "signal " + std::to_string(SIGHUP));
}

TEST(QuitSignalsTest, TheEarlierHandlersComeBackAndOtherSignalsAreLeftAlone) {
    struct sigaction earlier {};
    earlier.sa_handler = &EarlierHandler;
    sigemptyset(&earlier.sa_mask);
    struct sigaction savedTerm {};
    struct sigaction savedInt {};
    // The previous handlers are saved so the test can restore them at the end.
    ASSERT_EQ(sigaction(SIGTERM, &earlier, &savedTerm), 0);
    ASSERT_EQ(sigaction(SIGINT, &earlier, &savedInt), 0);
    auto segv = HandlerOf(SIGSEGV);
    auto abrt = HandlerOf(SIGABRT);
    {
        QuitSignals quitSignals;
        EXPECT_NE(HandlerOf(SIGTERM), &EarlierHandler);
        EXPECT_NE(HandlerOf(SIGINT), &EarlierHandler);
        EXPECT_EQ(HandlerOf(SIGSEGV), segv);
        EXPECT_EQ(HandlerOf(SIGABRT), abrt);
        ASSERT_EQ(raise(SIGINT), 0);
        // The instance's handler takes the signal and does not chain to the earlier one.
        EXPECT_EQ(earlierHandlerCalls, 0);
        EXPECT_EQ(QuitSignals::TakePending(), SIGINT);
    }
    EXPECT_EQ(HandlerOf(SIGTERM), &EarlierHandler);
    EXPECT_EQ(HandlerOf(SIGINT), &EarlierHandler);
    ASSERT_EQ(raise(SIGTERM), 0);
    // Once the instance is gone, SIGTERM reaches the earlier handler again and nothing is recorded
    // as pending.
    EXPECT_EQ(earlierHandlerCalls, 1);
    EXPECT_EQ(QuitSignals::TakePending(), 0);
    sigaction(SIGTERM, &savedTerm, nullptr);
    sigaction(SIGINT, &savedInt, nullptr);
}

}  // namespace
}  // namespace Velvane::Desktop::Platform
