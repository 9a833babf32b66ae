/*
 * Tests the owner of a graphics candidate's native resources and the single-use release action it
 * holds. A lifetime keeps each NativeRelease it is given. On Dispose it runs them last owned
 * first, only once, and gathers every failure into one aggregate. A NativeRelease runs its action
 * at most once, however many threads dispose it, and not at all if it is destroyed without being
 * disposed.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "desktop/platform/graphics/CandidateLifetime.h"
#include "desktop/platform/graphics/NativeRelease.h"
#include "engine/util/Exceptions.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Desktop::Platform::Graphics {
namespace {

using Velvane::Testing::ThrowsWithMessage;

// The action logs its name and then throws if fail is set, so both the order and the failures can
// be seen. The log is captured by reference and must outlive the release.
std::unique_ptr<NativeRelease> Release(std::vector<std::string>& log, std::string name, bool fail = false) {
    return std::make_unique<NativeRelease>([&log, name, fail] {
        log.push_back(name);
        if (fail) {
            throw Pelmora2D::InvalidOperationException(name + " refused");
        }
    });
}

TEST(CandidateLifetimeTest, ReleasesLastOwnedFirstAndOnlyOnce) {
    std::vector<std::string> log;
    CandidateLifetime lifetime;
    lifetime.Own(Release(log, "window"));
    lifetime.Own(Release(log, "context"));
    lifetime.Own(Release(log, "surface"));

    // The second Dispose runs nothing more: the log holds three entries, not six.
    lifetime.Dispose();
    lifetime.Dispose();

    EXPECT_EQ(log, (std::vector<std::string>{"surface", "context", "window"}));
    EXPECT_TRUE(lifetime.IsDisposed());
}

// Releasing goes on past a throwing action. Failures are reported in the order they happened:
// surface before window, the reverse of the order they were owned.
TEST(CandidateLifetimeTest, AFailingReleaseStillReleasesTheRestAndAllFailuresAreReported) {
    std::vector<std::string> log;
    CandidateLifetime lifetime;
    lifetime.Own(Release(log, "window", true));
    lifetime.Own(Release(log, "context"));
    lifetime.Own(Release(log, "surface", true));

    try {
        lifetime.Dispose();
        FAIL() << "nothing was thrown";
    } catch (const Pelmora2D::AggregateException& failure) {
        EXPECT_STREQ(failure.what(), "Releasing a graphics candidate failed.");
        ASSERT_EQ(failure.InnerExceptions().size(), 2u);
        EXPECT_EQ(Pelmora2D::FailureText(failure.InnerExceptions()[0]),
                  "InvalidOperationException: surface refused");
        EXPECT_EQ(Pelmora2D::FailureText(failure.InnerExceptions()[1]),
                  "InvalidOperationException: window refused");
    }
    EXPECT_EQ(log, (std::vector<std::string>{"surface", "context", "window"}));
}

// Own refuses an empty pointer by parameter name. After disposal it throws
// ObjectDisposedException, and the refused resource's action is not run.
TEST(CandidateLifetimeTest, RefusesNothingAndAnythingAfterDisposal) {
    CandidateLifetime lifetime;
    EXPECT_TRUE(ThrowsWithMessage<Pelmora2D::ArgumentNullException>(
        [&] { lifetime.Own(std::unique_ptr<NativeRelease>()); },
        "Value cannot be null. (Parameter 'resource')"));

    lifetime.Dispose();
    std::vector<std::string> log;
    EXPECT_THROW(lifetime.Own(Release(log, "late")), Pelmora2D::ObjectDisposedException);
    EXPECT_TRUE(log.empty()) << "a resource refused after disposal is not released by the lifetime";
}

// Eight threads each call Dispose 100 times, 800 calls in all, and the action still runs once.
TEST(NativeReleaseTest, RunsItsActionOnceWhoeverDisposesIt) {
    std::atomic<int> runs{0};
    NativeRelease release([&runs] { ++runs; });
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&release] {
            for (int j = 0; j < 100; ++j) {
                release.Dispose();
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(runs.load(), 1);
    EXPECT_TRUE(release.Released());
}

// Destruction alone runs nothing; only Dispose runs the action.
TEST(NativeReleaseTest, DestroyingItUndisposedRunsNothing) {
    int runs = 0;
    {
        NativeRelease release([&runs] { ++runs; });
    }
    EXPECT_EQ(runs, 0);
}

}  // namespace
}  // namespace Velvane::Desktop::Platform::Graphics
