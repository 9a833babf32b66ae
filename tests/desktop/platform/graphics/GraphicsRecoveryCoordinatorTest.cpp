/*
 * Exercises GraphicsRecoveryCoordinator, which chooses a replacement after a device is lost.
 * OrderAfter gives the lost kind first and then the rest of the platform's order, or only the
 * forced kind. Recover releases the lost selection, tries that order through the given create and
 * validate functions, and counts the recoveries that succeed. The fixture builds lost selections
 * and candidates from FakeDevice, which logs each make and release to a shared journal; listing a
 * kind in failing makes its start throw.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "desktop/platform/graphics/BackendSelector.h"
#include "desktop/platform/graphics/GraphicsRecoveryCoordinator.h"
#include "desktop/platform/graphics/GraphicsRecoveryFailedException.h"
#include "engine/util/Exceptions.h"
#include "tests/desktop/platform/graphics/FakeDevice.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Desktop::Platform::Graphics {
namespace {

using enum GraphicsBackendKind;
using Testing::FakeDevice;

// With a forced kind the order is that kind alone. Otherwise the lost kind moves to the front
// without a duplicate: linux losing Software gives Software, Vulkan, OpenGL. A kind outside the
// list, such as Angle, is simply put in front of it.
TEST(GraphicsRecoveryCoordinatorTest, TheLostKindFirstThenTheRestOfThePlatformsOrder) {
    struct Case {
        const char* platform;
        std::optional<GraphicsBackendKind> forced;
        GraphicsBackendKind lost;
        std::vector<GraphicsBackendKind> order;
    };
    const Case cases[] = {
        {"linux", std::nullopt, OpenGL, {OpenGL, Vulkan, Software}},
        {"linux", std::nullopt, Vulkan, {Vulkan, OpenGL, Software}},
        {"linux", std::nullopt, Software, {Software, Vulkan, OpenGL}},
        // A kind outside the platform's order (forced at start, then no longer) comes first all the same.
        {"linux", std::nullopt, Angle, {Angle, Vulkan, OpenGL, Software}},
        {"windows", std::nullopt, OpenGL, {OpenGL, Vulkan, Angle, Software}},
        {"linux", Angle, Angle, {Angle}},
        {"windows", Vulkan, Vulkan, {Vulkan}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.platform) + " lost " + ToString(c.lost));
        GraphicsRecoveryCoordinator recovery(c.platform, c.forced);
        EXPECT_EQ(recovery.OrderAfter(c.lost), c.order);
    }
}

// AddLoss returns the new count and ResetLosses sets it back to zero. The limit constant is pinned
// at 4.
TEST(GraphicsRecoveryCoordinatorTest, CountsLossesInARowUntilAFrameIsDrawn) {
    GraphicsRecoveryCoordinator recovery("linux", std::nullopt);
    EXPECT_EQ(recovery.LossesInARow(), 0);
    EXPECT_EQ(recovery.AddLoss(), 1);
    EXPECT_EQ(recovery.AddLoss(), 2);
    recovery.ResetLosses();
    EXPECT_EQ(recovery.AddLoss(), 1);
    EXPECT_EQ(GraphicsRecoveryCoordinator::MaxLossesInARow, 4);
}

// A lost selection of fake devices and candidates that fail where a test says.
class GraphicsRecoveryTest : public ::testing::Test {
protected:
    // The selection owns the lifetime, which owns the device. failRelease makes that device's
    // later release fail.
    GraphicsSelection Lost(GraphicsBackendKind kind, bool failRelease = false) {
        auto lifetime = std::make_unique<CandidateLifetime>();
        auto& device = lifetime->Own(std::make_unique<FakeDevice>(kind, journal));
        device.Acquire("lost window", failRelease);
        return GraphicsSelection(std::move(lifetime), device, {}, kind);
    }
    BackendSelector::CreateFunction Create() {
        // The lifetime owns the device before the throw, so a failing kind still leaves a device
        // for the selector to release.
        return [this](GraphicsBackendKind kind, CandidateLifetime& lifetime) -> SdlGraphicsDevice& {
            auto& device = lifetime.Own(std::make_unique<FakeDevice>(kind, journal));
            device.Acquire("window");
            if (failing.contains(kind)) {
                throw Pelmora2D::InvalidOperationException(ToString(kind) + " would not start");
            }
            return device;
        };
    }
    static BackendSelector::ValidateFunction Validate() {
        // A candidate passes only when it can acquire a frame.
        return [](SdlGraphicsDevice& device) {
            if (!device.AcquireFrame()) {
                throw Pelmora2D::InvalidOperationException("nothing to draw into");
            }
        };
    }

    std::vector<std::string> journal;
    std::set<GraphicsBackendKind> failing;
};

// The journal shows the lost device is released before the new one of the same kind is made, so
// the two never exist at once.
TEST_F(GraphicsRecoveryTest, ReleasesTheLostDeviceFirstAndTriesTheLostKindAgain) {
    GraphicsRecoveryCoordinator recovery("linux", std::nullopt);
    GraphicsSelection lost = Lost(OpenGL);
    GraphicsSelection replacement = recovery.Recover(lost, Create(), Validate());
    EXPECT_EQ(replacement.Kind(), OpenGL);
    EXPECT_TRUE(replacement.Rejected().empty());
    EXPECT_EQ(recovery.Recoveries(), 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"OpenGL made lost window", "OpenGL released lost window",
                                                 "OpenGL made window"}));
    EXPECT_TRUE(lost.Lifetime().IsDisposed());
    replacement.Dispose();
}

// With OpenGL and Vulkan failing, the linux order OpenGL, Vulkan, Software ends on Software. Both
// failures stay in Rejected in the order they were tried.
TEST_F(GraphicsRecoveryTest, GoesOnThroughThePlatformsOrderAndKeepsTheRejected) {
    GraphicsRecoveryCoordinator recovery("linux", std::nullopt);
    failing = {OpenGL, Vulkan};
    GraphicsSelection lost = Lost(OpenGL);
    GraphicsSelection replacement = recovery.Recover(lost, Create(), Validate());
    EXPECT_EQ(replacement.Kind(), Software);
    ASSERT_EQ(replacement.Rejected().size(), 2u);
    EXPECT_EQ(replacement.Rejected()[0].Kind, OpenGL);
    EXPECT_EQ(replacement.Rejected()[1].Kind, Vulkan);
    EXPECT_EQ(journal.back(), "Software made window");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Vulkan released window"), 1)
        << "a failing candidate goes away whole";
    replacement.Dispose();
}

// When every kind fails, the AggregateException with one inner failure per kind becomes the inner
// exception of GraphicsRecoveryFailedException. That exception also lists the kinds tried, and a
// failed recovery is not counted.
TEST_F(GraphicsRecoveryTest, NoReplacementFailsWithTheKindsTriedAndEveryFailure) {
    GraphicsRecoveryCoordinator recovery("linux", std::nullopt);
    failing = {OpenGL, Vulkan, Software};
    GraphicsSelection lost = Lost(OpenGL);
    try {
        recovery.Recover(lost, Create(), Validate());
        FAIL() << "nothing could replace the device";
    } catch (const GraphicsRecoveryFailedException& failure) {
        EXPECT_STREQ(failure.what(),
                     "No renderer replaced the lost device (tried OpenGL, Vulkan, Software).");
        EXPECT_EQ(failure.TypeName(), "GraphicsRecoveryFailedException");
        EXPECT_EQ(failure.Tried(), (std::vector<GraphicsBackendKind>{OpenGL, Vulkan, Software}));
        try {
            std::rethrow_exception(failure.Inner());
        } catch (const Pelmora2D::AggregateException& none) {
            EXPECT_EQ(
                none.Message(),
                "No desktop renderer completed its validation frame. Passed over: OpenGL (OpenGL would not "
                "start), Vulkan (Vulkan would not start), Software (Software would not start)");
            EXPECT_EQ(none.InnerExceptions().size(), 3u);
        }
    }
    EXPECT_EQ(recovery.Recoveries(), 0);
}

// A failed release of the lost device is dropped when a replacement starts. When nothing replaces
// it, that failure is added after the candidates' failures in the aggregate.
TEST_F(GraphicsRecoveryTest, AFailedReleaseOfTheLostDeviceSurfacesOnlyWhenNothingReplacesIt) {
    {
        GraphicsRecoveryCoordinator recovery("linux", std::nullopt);
        GraphicsSelection lost = Lost(OpenGL, /*failRelease=*/true);
        GraphicsSelection replacement = recovery.Recover(lost, Create(), Validate());
        EXPECT_EQ(replacement.Kind(), OpenGL);
        EXPECT_TRUE(replacement.Rejected().empty());
        replacement.Dispose();
    }
    GraphicsRecoveryCoordinator forced("linux", Vulkan);
    failing = {Vulkan};
    GraphicsSelection lost = Lost(Vulkan, /*failRelease=*/true);
    try {
        forced.Recover(lost, Create(), Validate());
        FAIL() << "the forced kind fails";
    } catch (const GraphicsRecoveryFailedException& failure) {
        EXPECT_STREQ(failure.what(), "No renderer replaced the lost device (tried Vulkan).");
        try {
            std::rethrow_exception(failure.Inner());
        } catch (const Pelmora2D::AggregateException& all) {
            EXPECT_EQ(all.Message(),
                      "No desktop renderer completed its validation frame. Passed over: Vulkan "
                      "(Vulkan would not start)");
            ASSERT_EQ(all.InnerExceptions().size(), 2u) << "the candidate's failure, then the release's";
            EXPECT_TRUE(Velvane::Testing::ThrowsWithMessage<Pelmora2D::AggregateException>(
                [&] { std::rethrow_exception(all.InnerExceptions()[1]); },
                "Releasing a graphics candidate failed."));
        }
    }
}

// An empty create function throws ArgumentNullException as it is, not wrapped in a recovery
// failure.
TEST_F(GraphicsRecoveryTest, FailuresOtherThanNoCandidatePassingPropagateUnchanged) {
    GraphicsRecoveryCoordinator recovery("linux", std::nullopt);
    GraphicsSelection lost = Lost(OpenGL);
    EXPECT_THROW(recovery.Recover(lost, {}, Validate()), Pelmora2D::ArgumentNullException);
}

}  // namespace
}  // namespace Velvane::Desktop::Platform::Graphics
