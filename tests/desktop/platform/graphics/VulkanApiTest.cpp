// The Vulkan function table, the result check and the Vulkan device's pure rules (adapter ranks and
// texts, swapchain image count and extent). No driver and no display needed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/platform/graphics/GraphicsDeviceLostException.h"
#include "desktop/platform/graphics/VulkanApi.h"
#include "desktop/platform/graphics/VulkanDevice.h"
#include "engine/util/Exceptions.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Desktop::Platform::Graphics {
namespace {

using Velvane::Testing::ThrowsWithMessage;

// A loader entry point that gives a dummy function for every name but one, and notes what it was
// asked with.
struct ResolveLog {
    // Every name the resolver was asked for, in call order, so a test can check which entry points
    // each load step requests and how many.
    std::vector<std::string> names;
    // The instance handle passed with each name, kept parallel to names by index.
    std::vector<VkInstance> instances;
    // The single name answered with null, set by a test to make that one lookup fail.
    std::string missing;
};
// A plain function pointer carries no state, so the resolver reaches the current test's log
// through this global. It must be set before the resolver runs, which SetUp does and TearDown
// undoes.
ResolveLog* resolveLog = nullptr;

// Its address is what the resolver hands back for a resolved name; the tests only check that a
// pointer is present.
void Dummy() {}

// Has the loader's signature, so VulkanApi accepts it as its resolver. It records the name and the
// instance, then returns null only for the configured missing name.
VKAPI_ATTR PFN_vkVoidFunction VKAPI_CALL RecordingGetInstanceProcAddr(VkInstance instance, const char* name) {
    resolveLog->names.emplace_back(name);
    resolveLog->instances.push_back(instance);
    return resolveLog->missing == name ? nullptr : &Dummy;
}

class VulkanApiTest : public ::testing::Test {
protected:
    // Each test's fresh log becomes the one the resolver writes to.
    void SetUp() override { resolveLog = &log; }
    void TearDown() override { resolveLog = nullptr; }
    ResolveLog log;
};

// Loads the three groups in order and counts what each one asks for: one global name with a null
// instance, then 11 instance names, then 28 device names, all resolved through the instance
// handle.
TEST_F(VulkanApiTest, ResolvesEachGroupByNameWithTheInstanceTheGroupNeeds) {
    VulkanApi api(&RecordingGetInstanceProcAddr);
    api.LoadGlobal();
    EXPECT_EQ(log.names, std::vector<std::string>{"vkCreateInstance"});
    EXPECT_EQ(log.instances, std::vector<VkInstance>{VK_NULL_HANDLE});

    // An arbitrary non-null handle value; the resolver only records it and never uses it as a real
    // instance.
    auto instance = reinterpret_cast<VkInstance>(std::uintptr_t{0x40});
    // Resetting drops the global lookup, so the instance counts below cover only the instance and
    // device groups.
    log = {};
    api.LoadInstance(instance);
    EXPECT_EQ(log.names.size(), 11u);
    // Only the names are cleared, so instances keeps its 11 entries and gains 28 more: 11 + 28 =
    // 39, as checked below.
    log.names.clear();
    api.LoadDevice(instance);
    EXPECT_EQ(log.names.size(), 28u) << "the device's functions are resolved through the instance";
    EXPECT_EQ(log.instances, std::vector<VkInstance>(39, instance));
    // The first and last names pin the order in which the device group is resolved.
    EXPECT_EQ(log.names.front(), "vkDestroyDevice");
    EXPECT_EQ(log.names.back(), "vkResetFences");
    // Both pointers are set once the loads have run.
    EXPECT_NE(api.QueuePresentKHR, nullptr);
    EXPECT_NE(api.GetDeviceProcAddr, nullptr);
}

// LoadDevice runs with no earlier load and a null instance. The group fails on the name that
// resolves to null, and that name ends the exception message.
TEST_F(VulkanApiTest, AMissingFunctionFailsItsGroupNamingIt) {
    log.missing = "vkQueuePresentKHR";
    VulkanApi api(&RecordingGetInstanceProcAddr);
    EXPECT_TRUE(ThrowsWithMessage<Pelmora2D::InvalidOperationException>(
        [&] { api.LoadDevice(VK_NULL_HANDLE); }, "Vulkan entry point unavailable: vkQueuePresentKHR"));
    // A null resolver is refused when the object is built, and the message names the parameter.
    EXPECT_TRUE(ThrowsWithMessage<Pelmora2D::ArgumentNullException>([] { VulkanApi none(nullptr); },
                                                                    "Value cannot be null. (Parameter "
                                                                    "'getInstanceProcAddr')"));
}

// For each result, Check throws with exactly the text FailureMessage builds: the operation, the
// numeric VkResult and a full stop. Only results that IsDeviceLost accepts throw
// GraphicsDeviceLostException; every other failure throws InvalidOperationException.
TEST(VulkanApiCheckTest, FailingResultsNameTheOperationAndOnlyLossesAreDeviceLosses) {
    struct Case {
        VkResult result;
        bool lost;
    };
    const Case cases[] = {
        {VK_ERROR_DEVICE_LOST, true},                          // -4
        {VK_ERROR_SURFACE_LOST_KHR, true},                     // -1000000000
        {VK_ERROR_FULL_SCREEN_EXCLUSIVE_MODE_LOST_EXT, true},  // -1000255000
        {VK_ERROR_INITIALIZATION_FAILED, false},               // -3
        {VK_ERROR_OUT_OF_DATE_KHR, false},
        {VK_INCOMPLETE, false},  // positive codes fail too
        {VK_SUBOPTIMAL_KHR, false},
    };
    for (const Case& c : cases) {
        // The expected text, for example "vkQueueSubmit failed with VkResult -4." for
        // VK_ERROR_DEVICE_LOST, as also checked after the loop.
        std::string message =
            "vkQueueSubmit failed with VkResult " + std::to_string(static_cast<int>(c.result)) + ".";
        SCOPED_TRACE(message);
        // The lost flag is checked directly, and then again through the type of exception Check
        // throws.
        EXPECT_EQ(VulkanApi::IsDeviceLost(c.result), c.lost);
        if (c.lost) {
            EXPECT_TRUE(ThrowsWithMessage<GraphicsDeviceLostException>(
                [&] { VulkanApi::Check(c.result, "vkQueueSubmit"); }, message));
        } else {
            EXPECT_TRUE(ThrowsWithMessage<Pelmora2D::InvalidOperationException>(
                [&] { VulkanApi::Check(c.result, "vkQueueSubmit"); }, message));
        }
    }
    EXPECT_EQ(VulkanApi::FailureMessage(VK_ERROR_DEVICE_LOST, "vkQueueSubmit"),
              "vkQueueSubmit failed with VkResult -4.");
    // VK_SUCCESS is the one result shown not to throw. VK_INCOMPLETE and VK_SUBOPTIMAL_KHR above
    // throw even though their codes are not negative.
    EXPECT_NO_THROW(VulkanApi::Check(VK_SUCCESS, "vkQueueSubmit"));
}

// Ranks run from 0 for discrete to 3 for the rest. CPU and OTHER tie at 3 and both read as
// "software".
TEST(VulkanDeviceRulesTest, AdaptersRankDiscreteFirstAndCpusLastWithTheirKindNames) {
    struct Case {
        VkPhysicalDeviceType type;
        int rank;
        const char* name;
    };
    const Case cases[] = {
        {VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU, 0, "discrete"},
        {VK_PHYSICAL_DEVICE_TYPE_INTEGRATED_GPU, 1, "integrated"},
        {VK_PHYSICAL_DEVICE_TYPE_VIRTUAL_GPU, 2, "virtual"},
        {VK_PHYSICAL_DEVICE_TYPE_CPU, 3, "software"},
        {VK_PHYSICAL_DEVICE_TYPE_OTHER, 3, "software"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VulkanDevice::AdapterRank(c.type), c.rank);
        EXPECT_EQ(VulkanDevice::AdapterKindName(c.type), c.name);
    }
}

// The API version is split into major.minor.patch; for example, VK_MAKE_API_VERSION(0, 1, 3, 230)
// reads "1.3.230". The driver version is printed as eight upper-case hex digits.
TEST(VulkanDeviceRulesTest, TheVersionTextSplitsTheApiVersionAndPadsTheDriverVersion) {
    EXPECT_EQ(VulkanDevice::AdapterVersionText(VK_MAKE_API_VERSION(0, 1, 3, 230), 1),
              "API 1.3.230, driver 0x00000001");
    EXPECT_EQ(VulkanDevice::AdapterVersionText(VK_MAKE_API_VERSION(0, 1, 1, 0), 0xDEADBEEFu),
              "API 1.1.0, driver 0xDEADBEEF");
    // The variant bits land in the major number, as the fixed shifts read them.
    EXPECT_EQ(VulkanDevice::AdapterVersionText(0xFFFFFFFFu, 0xABCu), "API 1023.1023.4095, driver 0x00000ABC");
}

// ImageCountFor asks for the minimum plus one, capped at the maximum. A maximum of 0 means the
// surface sets no upper limit.
TEST(VulkanDeviceRulesTest, SwapchainsAskForOneImageMoreThanTheMinimumWithinTheMaximum) {
    struct Case {
        std::uint32_t min;
        std::uint32_t max;
        std::uint32_t asked;
    };
    // Traced: {2, 0} gives 3 with no cap; {3, 3} gives 4, capped to 3; {1, 8} gives 2; {2, 2}
    // gives 3, capped to 2.
    const Case cases[] = {{2, 0, 3}, {3, 3, 3}, {1, 8, 2}, {2, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
        VkSurfaceCapabilitiesKHR surface{};
        surface.minImageCount = c.min;
        surface.maxImageCount = c.max;
        EXPECT_EQ(VulkanDevice::ImageCountFor(surface), c.asked);
    }
}

// ExtentFor uses the surface's current extent unless it is the all-ones value. In that case it
// takes the window size and clamps each axis into the surface's min..max range.
TEST(VulkanDeviceRulesTest, TheExtentIsTheSurfacesOrTheWindowsClampedToTheSurfacesLimits) {
    VkSurfaceCapabilitiesKHR surface{};
    surface.currentExtent = {640, 480};
    surface.minImageExtent = {1, 1};
    surface.maxImageExtent = {4096, 4096};
    VkExtent2D extent = VulkanDevice::ExtentFor(surface, 800, 600);
    EXPECT_EQ(extent.width, 640u) << "the surface's own extent wins";
    EXPECT_EQ(extent.height, 480u);

    // All-ones is the value by which a Vulkan surface leaves its size to the swapchain, so the
    // 800x600 window size is used.
    surface.currentExtent = {0xFFFFFFFFu, 0xFFFFFFFFu};
    extent = VulkanDevice::ExtentFor(surface, 800, 600);
    EXPECT_EQ(extent.width, 800u);
    EXPECT_EQ(extent.height, 600u);

    // Each axis is clamped on its own: width 800 rises to the minimum 1000, and height 600 falls
    // to the maximum 500.
    surface.minImageExtent = {1000, 100};
    surface.maxImageExtent = {2000, 500};
    extent = VulkanDevice::ExtentFor(surface, 800, 600);
    EXPECT_EQ(extent.width, 1000u);
    EXPECT_EQ(extent.height, 500u);

    // A minimum width of 3000 above the maximum of 2000 leaves no valid range, so ExtentFor throws
    // ArgumentException.
    surface.minImageExtent = {3000, 100};
    EXPECT_THROW(VulkanDevice::ExtentFor(surface, 800, 600), Pelmora2D::ArgumentException);
}

}  // namespace
}  // namespace Velvane::Desktop::Platform::Graphics
