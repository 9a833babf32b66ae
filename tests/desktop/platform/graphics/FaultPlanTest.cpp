/*
 * Checks how FaultPlan parses KIND:POINT or KIND:POINT#N specifications and how the hooks from For
 * behave. Each For call counts one start of that kind, so N picks the N-th device of the kind
 * started in a run. A hook throws InvalidOperationException when its start reaches the named
 * point. Each fault fires only once, equal faults fire in command-line order, and a hook keeps
 * working after its plan is gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/platform/graphics/FaultPlan.h"
#include "engine/util/Exceptions.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Desktop::Platform::Graphics {
namespace {

using Kind = GraphicsBackendKind;
using Specs = std::vector<std::string>;

// Kind names ignore letter case, so "VULKAN" is read, and gl maps to OpenGL. A missing #N means
// occurrence 1, and the largest int is accepted as N.
TEST(FaultPlanTest, ReadsKindPointAndOccurrence) {
    FaultPlan plan =
        FaultPlan::Parse(Specs{"vulkan:after-device", "VULKAN:after-surface#2", "gl:before-surface#7"});
    auto faults = plan.Faults();
    ASSERT_EQ(faults.size(), 3u);
    EXPECT_EQ(faults[0].Kind, Kind::Vulkan);
    EXPECT_EQ(faults[0].Point, "after-device");
    EXPECT_EQ(faults[0].Occurrence, 1);
    EXPECT_EQ(faults[1].Point, "after-surface");
    EXPECT_EQ(faults[1].Occurrence, 2);
    EXPECT_EQ(faults[2].Kind, Kind::OpenGL);
    EXPECT_EQ(faults[2].Occurrence, 7);
    EXPECT_TRUE(FaultPlan::Parse(Specs{}).Faults().empty());
    EXPECT_EQ(FaultPlan::Parse(Specs{"software:after-device#2147483647"}).Faults()[0].Occurrence, 2147483647);
}

// Each bad spec comes after a valid one, so one bad entry anywhere fails the whole parse. The
// message quotes the spec exactly as typed, spaces and case included. The refused forms are: wrong
// point case, zero, a plus sign, auto, missing parts, an empty or spaced number, one past the int
// maximum, a doubled separator and a leading space.
TEST(FaultPlanTest, RefusesMalformedSpecificationsWithTheValueAsTyped) {
    for (const char* spec :
         {"vulkan:After-Device", "vulkan:after-device#0", "vulkan:after-device#+1", "auto:after-device",
          "vulkan", "", "vulkan:after-device#", "vulkan:after-device# 1", "vulkan:after-device#2147483648",
          "vulkan:after-device#1#2", ":after-device", "vulkan:after-device:x", " vulkan:after-device"}) {
        SCOPED_TRACE(spec);
        EXPECT_TRUE(Testing::ThrowsWithMessage<Pelmora2D::ArgumentException>(
            [&] {
                FaultPlan::Parse(Specs{"gl:after-device", spec});
            },
            std::string("Could not read the fault '") + spec +
                "'. Expected KIND:POINT or KIND:POINT#N, with KIND metal, vulkan, angle, gl, opengl or "
                "software "
                "and POINT after-device, before-surface, after-surface."));
    }
}

// The first Vulkan hook is start 1, so a fault without #N fires there. Once it has fired, the same
// hook, a later Vulkan hook and a hook of another kind all pass the point without throwing.
TEST(FaultPlanTest, TheFirstStartOfTheKindFailsAtThePointOnce) {
    FaultPlan plan = FaultPlan::Parse(Specs{"vulkan:after-device"});
    FaultHook first = plan.For(Kind::Vulkan);
    first("before-surface");  // another point: nothing
    EXPECT_TRUE(Testing::ThrowsWithMessage<Pelmora2D::InvalidOperationException>(
        [&] { first("after-device"); }, "Injected failure at Vulkan:after-device#1."));
    // Fired once only.
    first("after-device");
    plan.For(Kind::Vulkan)("after-device");
    plan.For(Kind::OpenGL)("after-device");
    EXPECT_TRUE(plan.Faults()[0].Fired);
}

// The start count goes up when For is called, not when a hook runs. The Software hook leaves the
// Vulkan count at 1, and only the second Vulkan hook, start 2, throws at after-surface.
TEST(FaultPlanTest, AnOccurrenceCountsDevicesOfThatKindStartedInTheRun) {
    FaultPlan plan = FaultPlan::Parse(Specs{"VULKAN:after-surface#2"});
    FaultHook first = plan.For(Kind::Vulkan);
    FaultHook software = plan.For(Kind::Software);
    first("after-surface");
    software("after-surface");
    FaultHook second = plan.For(Kind::Vulkan);
    EXPECT_EQ(plan.StartsOf(Kind::Vulkan), 2);
    EXPECT_EQ(plan.StartsOf(Kind::Software), 1);
    EXPECT_EQ(plan.StartsOf(Kind::Metal), 0);
    second("before-surface");
    EXPECT_TRUE(Testing::ThrowsWithMessage<Pelmora2D::InvalidOperationException>(
        [&] { second("after-surface"); }, "Injected failure at Vulkan:after-surface#2."));
}

// gl and opengl both name OpenGL, so two faults match the same start and point. Each call fires
// only the first unfired one, and the third call finds none left.
TEST(FaultPlanTest, EqualFaultsFireOneAtATimeInCommandLineOrder) {
    FaultPlan plan = FaultPlan::Parse(Specs{"gl:before-surface", "opengl:before-surface"});
    FaultHook hook = plan.For(Kind::OpenGL);
    EXPECT_THROW(hook("before-surface"), Pelmora2D::InvalidOperationException);
    EXPECT_TRUE(plan.Faults()[0].Fired);
    EXPECT_FALSE(plan.Faults()[1].Fired);
    EXPECT_THROW(hook("before-surface"), Pelmora2D::InvalidOperationException);
    hook("before-surface");
}

// The hook holds what it needs on its own, so it still throws after the plan has gone out of
// scope.
TEST(FaultPlanTest, HooksOutliveThePlan) {
    FaultHook hook;
    {
        FaultPlan plan = FaultPlan::Parse(Specs{"software:after-device"});
        hook = plan.For(Kind::Software);
    }
    EXPECT_THROW(hook("after-device"), Pelmora2D::InvalidOperationException);
}

}  // namespace
}  // namespace Velvane::Desktop::Platform::Graphics
