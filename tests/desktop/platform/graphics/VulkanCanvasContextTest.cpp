// The parts of the canvas's Vulkan context that need no driver: the channel swap between the
// canvas's pixels and the device's, the memory type choice and the procedure lookup.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "desktop/platform/graphics/VulkanCanvasContext.h"
#include "engine/util/Exceptions.h"
#include "tests/support/TestSupport.h"

namespace Velvane::Desktop::Platform::Graphics {
namespace {

using Velvane::Testing::ThrowsWithMessage;

// CopySwappingRedAndBlue swaps bytes 0 and 2 of each 32-bit pixel and keeps bytes 1 and 3. Counts
// 0 to 9 include empty input and every remainder left after whole groups.
TEST(VulkanCanvasContextTest, SwapsRedAndBlueOfEveryPixelWhateverTheCount) {
    // Counts around the four-pixel steps, so the tail after the last full step is covered too.
    for (std::size_t count = 0; count <= 9; ++count) {
        SCOPED_TRACE(count);
        std::vector<std::uint32_t> from(count);
        for (std::size_t i = 0; i < count; ++i) {
            // Each index gets a distinct value, so a pixel written to the wrong slot would not
            // match.
            from[i] = 0x11223344u * static_cast<std::uint32_t>(i + 1) ^ 0xA5C3E1F0u;
        }
        // One extra slot holds a fill value, which detects any write past count.
        std::vector<std::uint32_t> to(count + 1, 0xDEADBEEFu);
        VulkanCanvasContext::CopySwappingRedAndBlue(from.data(), to.data(), count);
        for (std::size_t i = 0; i < count; ++i) {
            std::uint32_t p = from[i];
            // Expected: green and alpha stay masked in place, the low byte moves up 16 bits, and
            // bits 16 to 23 move down to the low byte.
            EXPECT_EQ(to[i], (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu)) << i;
        }
        EXPECT_EQ(to[count], 0xDEADBEEFu) << "nothing written past the end";
        // Twice is the identity.
        std::vector<std::uint32_t> back(count);
        VulkanCanvasContext::CopySwappingRedAndBlue(to.data(), back.data(), count);
        EXPECT_EQ(back, from);
    }
    const std::uint32_t rgba = 0x80402010u;  // bytes R 0x10, G 0x20, B 0x40, A 0x80
    std::uint32_t bgra = 0;
    VulkanCanvasContext::CopySwappingRedAndBlue(&rgba, &bgra, 1);
    // Traced: from 0x80402010, bytes 0x10 and 0x40 trade places, giving 0x80102040.
    EXPECT_EQ(bgra, 0x80102040u);
}

// FindMemoryType returns the lowest index whose bit is set in the allowed mask and whose flags
// contain every wanted bit, or nullopt when none does.
TEST(VulkanCanvasContextTest, FindsTheFirstAllowedMemoryTypeWithEveryWantedProperty) {
    VkPhysicalDeviceMemoryProperties memory{};
    memory.memoryTypeCount = 4;
    memory.memoryTypes[0].propertyFlags = VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT;
    memory.memoryTypes[1].propertyFlags = VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT;
    memory.memoryTypes[2].propertyFlags =
        VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT;
    memory.memoryTypes[3].propertyFlags = VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT |
                                          VK_MEMORY_PROPERTY_HOST_COHERENT_BIT |
                                          VK_MEMORY_PROPERTY_HOST_CACHED_BIT;
    const VkMemoryPropertyFlags mappable =
        VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT;
    // Mask 0xF allows all four types. Type 1 lacks the coherent bit, so type 2 is the first match.
    EXPECT_EQ(VulkanCanvasContext::FindMemoryType(memory, 0xF, mappable), 2u);
    // 0xB sets bits 0, 1 and 3, which rules out type 2. Type 3 matches, since its extra cached bit
    // does not hurt.
    EXPECT_EQ(VulkanCanvasContext::FindMemoryType(memory, 0xB, mappable), 3u) << "type 2 is not allowed";
    // With no wanted bits, any allowed type matches, so the first index, 0, is returned.
    EXPECT_EQ(VulkanCanvasContext::FindMemoryType(memory, 0xF, 0), 0u);
    // 0x3 allows only types 0 and 1, and neither has both wanted bits.
    EXPECT_EQ(VulkanCanvasContext::FindMemoryType(memory, 0x3, mappable), std::nullopt);
    EXPECT_EQ(VulkanCanvasContext::FindMemoryType(memory, 0x10, 0), std::nullopt) << "past the type count";
}

// Loader entry points that know one device function and one instance function.
void DeviceOnly() {}
void InstanceOnly() {}

// Each resolver answers exactly one name and returns null for every other, so the result shows
// which path resolved a name.
VKAPI_ATTR PFN_vkVoidFunction VKAPI_CALL InstanceLookup(VkInstance, const char* name) {
    return std::string(name) == "vkInstanceThing" ? &InstanceOnly : nullptr;
}

VKAPI_ATTR PFN_vkVoidFunction VKAPI_CALL DeviceLookup(VkDevice, const char* name) {
    return std::string(name) == "vkDeviceThing" ? &DeviceOnly : nullptr;
}

// Lookup finds a device-only name through GetDeviceProcAddr when a device handle is given, and an
// instance-only name through the instance resolver. With a null device, the device-only name is
// not found and throws the entry-point message.
TEST(VulkanCanvasContextTest, LooksUpThroughTheDeviceFirstThenTheInstance) {
    VulkanApi api(&InstanceLookup);
    // The member is set directly, so no device group load is needed.
    api.GetDeviceProcAddr = &DeviceLookup;
    auto instance = reinterpret_cast<VkInstance>(std::uintptr_t{0x40});
    auto device = reinterpret_cast<VkDevice>(std::uintptr_t{0x80});
    EXPECT_EQ(VulkanCanvasContext::Lookup(api, instance, device, "vkDeviceThing"), &DeviceOnly);
    EXPECT_EQ(VulkanCanvasContext::Lookup(api, instance, device, "vkInstanceThing"), &InstanceOnly);
    EXPECT_EQ(VulkanCanvasContext::Lookup(api, instance, VK_NULL_HANDLE, "vkInstanceThing"), &InstanceOnly);
    EXPECT_TRUE(ThrowsWithMessage<Pelmora2D::InvalidOperationException>(
        [&] { VulkanCanvasContext::Lookup(api, instance, VK_NULL_HANDLE, "vkDeviceThing"); },
        "Vulkan entry point unavailable: vkDeviceThing"));
}

}  // namespace
}  // namespace Velvane::Desktop::Platform::Graphics
