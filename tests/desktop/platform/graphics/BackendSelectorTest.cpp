/*
 * Tests how renderer candidates are ordered per platform and tried in turn. PreferenceOrder turns
 * a platform name and an optional forced kind into a list. Attempt walks such a list: for each
 * kind it creates a device inside its own lifetime and validates it. A candidate that fails is
 * released before the next is made. The first that passes is returned with the failures recorded
 * before it. The attempt fixture builds the create and validate functions from sets of kinds meant
 * to fail at each stage. A shared journal records every make and release, so the order of calls
 * can be checked.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "desktop/platform/graphics/BackendSelector.h"
#include "engine/util/Exceptions.h"
#include "tests/desktop/platform/graphics/FakeDevice.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Desktop::Platform::Graphics {
namespace {

using enum GraphicsBackendKind;
using Testing::FakeDevice;
using Velvane::Testing::ThrowsWithMessage;

// A forced kind replaces the whole order, even a kind the platform would not list (Metal on
// Windows). Platform names are matched case-sensitively: "Linux" is unknown and throws an
// exception naming it.
TEST(BackendSelectorTest, PreferenceOrderPerPlatformAndForcedKind) {
    struct Case {
        const char* platform;
        std::optional<GraphicsBackendKind> forced;
        std::vector<GraphicsBackendKind> order;
    };
    const Case cases[] = {
        {"windows", std::nullopt, {Vulkan, Angle, OpenGL, Software}},
        {"linux", std::nullopt, {Vulkan, OpenGL, Software}},
        {"macos", std::nullopt, {Metal, OpenGL, Software}},
        {"linux", Software, {Software}},
        {"windows", Metal, {Metal}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform);
        EXPECT_EQ(BackendSelector::PreferenceOrder(c.platform, c.forced), c.order);
    }
    // This expectation ties the suite to a Linux host.
    EXPECT_EQ(BackendSelector::CurrentPlatform(), "linux");
    EXPECT_TRUE(ThrowsWithMessage<Pelmora2D::PlatformNotSupportedException>(
        [] { BackendSelector::PreferenceOrder("Linux", std::nullopt); }, "Linux"));
}

// Candidates that fail where a test says: at creation, at validation, or when released.
class BackendSelectorAttemptTest : public ::testing::Test {
protected:
    // The device is handed to the lifetime before anything can throw. A creation failure therefore
    // still leaves the window for the selector to release, which is why the journal shows "Vulkan
    // released window" after a failed start.
    BackendSelector::CreateFunction Create() {
        return [this](GraphicsBackendKind kind, CandidateLifetime& lifetime) -> SdlGraphicsDevice& {
            auto& device = lifetime.Own(std::make_unique<FakeDevice>(kind, journal));
            // Registers the release that later throws when this kind is in failRelease.
            device.Acquire("window", failRelease.contains(kind));
            if (failCreate.contains(kind)) {
                throw Pelmora2D::InvalidOperationException(ToString(kind) + " would not start");
            }
            return device;
        };
    }
    // Throws for kinds in failValidate, standing in for a validation frame that drew nothing.
    BackendSelector::ValidateFunction Validate() {
        return [this](SdlGraphicsDevice& device) {
            if (failValidate.contains(device.Kind())) {
                throw Pelmora2D::InvalidOperationException(ToString(device.Kind()) + " drew nothing");
            }
        };
    }

    std::vector<std::string> journal;
    std::set<GraphicsBackendKind> failCreate;
    std::set<GraphicsBackendKind> failValidate;
    std::set<GraphicsBackendKind> failRelease;
    // Counted by the optional rejection callback given to Attempt, once per rejected candidate.
    int rejections = 0;
};

// Vulkan fails at creation, so OpenGL is chosen and Software is never made: the journal has no
// Software entry. The chosen device stays alive until Dispose on the selection releases it.
TEST_F(BackendSelectorAttemptTest, TheFirstCandidateThatValidatesIsChosenAndLaterOnesAreNotTouched) {
    const GraphicsBackendKind order[] = {Vulkan, OpenGL, Software};
    failCreate = {Vulkan};
    GraphicsSelection selection =
        BackendSelector::Attempt(order, Create(), Validate(), [this] { ++rejections; });

    EXPECT_EQ(selection.Kind(), OpenGL);
    EXPECT_EQ(selection.Device().Kind(), OpenGL);
    ASSERT_EQ(selection.Rejected().size(), 1u);
    EXPECT_EQ(selection.Rejected()[0].Kind, Vulkan);
    EXPECT_EQ(selection.Rejected()[0].Message(), "Vulkan would not start");
    EXPECT_EQ(rejections, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"Vulkan made window", "Vulkan released window",
                                                 "OpenGL made window"}));

    selection.Dispose();
    EXPECT_EQ(journal.back(), "OpenGL released window");
}

// Vulkan fails validation and then also fails to release. The release failure becomes a second
// rejection under the same kind, carrying the lifetime's aggregate message, and selection still
// moves on to Software.
TEST_F(BackendSelectorAttemptTest, AFailedReleaseIsRecordedUnderTheSameKind) {
    const GraphicsBackendKind order[] = {Vulkan, Software};
    failValidate = {Vulkan};
    failRelease = {Vulkan};
    // Called without the rejection callback, which Attempt takes as optional.
    GraphicsSelection selection = BackendSelector::Attempt(order, Create(), Validate());

    ASSERT_EQ(selection.Rejected().size(), 2u);
    EXPECT_EQ(selection.Rejected()[0].Kind, Vulkan);
    EXPECT_EQ(selection.Rejected()[0].Message(), "Vulkan drew nothing");
    EXPECT_EQ(selection.Rejected()[1].Kind, Vulkan);
    EXPECT_EQ(selection.Rejected()[1].Message(), "Releasing a graphics candidate failed.");
    EXPECT_EQ(selection.Kind(), Software);
    selection.Dispose();
}

// When no candidate passes, the aggregate names each kind with its failure text in the order
// tried. It holds one inner exception per kind, and the callback runs for each rejection.
TEST_F(BackendSelectorAttemptTest, NoCandidatePassingIsAnAggregateNamingEveryFailureInOrder) {
    const GraphicsBackendKind order[] = {Vulkan, OpenGL, Software};
    failCreate = {Vulkan};
    failValidate = {OpenGL, Software};
    try {
        BackendSelector::Attempt(order, Create(), Validate(), [this] { ++rejections; });
        FAIL() << "nothing was thrown";
    } catch (const Pelmora2D::AggregateException& failure) {
        EXPECT_STREQ(
            failure.what(),
            "No desktop renderer completed its validation frame. Passed over: Vulkan (Vulkan would not "
            "start), OpenGL (OpenGL drew nothing), Software (Software drew nothing)");
        EXPECT_EQ(failure.InnerExceptions().size(), 3u);
    }
    EXPECT_EQ(rejections, 3);
    // Every candidate was released before the next was made.
    EXPECT_EQ(journal, (std::vector<std::string>{"Vulkan made window", "Vulkan released window",
                                                 "OpenGL made window", "OpenGL released window",
                                                 "Software made window", "Software released window"}));
}

// An empty order throws the same aggregate with nothing after "Passed over: ". Empty create or
// validate functions are refused by parameter name before any candidate is tried.
TEST_F(BackendSelectorAttemptTest, AnEmptyOrderAndMissingFunctions) {
    try {
        BackendSelector::Attempt({}, Create(), Validate());
        FAIL() << "nothing was thrown";
    } catch (const Pelmora2D::AggregateException& failure) {
        EXPECT_STREQ(failure.what(), "No desktop renderer completed its validation frame. Passed over: ");
        EXPECT_TRUE(failure.InnerExceptions().empty());
    }
    const GraphicsBackendKind order[] = {Software};
    EXPECT_TRUE(ThrowsWithMessage<Pelmora2D::ArgumentNullException>(
        [&] { BackendSelector::Attempt(order, {}, Validate()); },
        "Value cannot be null. (Parameter 'create')"));
    EXPECT_TRUE(ThrowsWithMessage<Pelmora2D::ArgumentNullException>(
        [&] { BackendSelector::Attempt(order, Create(), {}); },
        "Value cannot be null. (Parameter 'validate')"));
}

}  // namespace
}  // namespace Velvane::Desktop::Platform::Graphics
