#pragma once

// Every Vulkan function is resolved by name at run time; nothing links against the loader.
#ifndef VK_NO_PROTOTYPES
#define VK_NO_PROTOTYPES
#endif
#include <vulkan/vulkan.h>

#include <string>
#include <string_view>

// The functions of the Vulkan device, by group. Each group is resolved in one step, every entry is
// required: X(name) stands for vk<name>.
#define VELVANE_VULKAN_GLOBAL_FUNCTIONS(X) X(CreateInstance)

#define VELVANE_VULKAN_INSTANCE_FUNCTIONS(X)   \
    X(DestroyInstance)                         \
    X(EnumeratePhysicalDevices)                \
    X(GetPhysicalDeviceProperties)             \
    X(GetPhysicalDeviceQueueFamilyProperties)  \
    X(GetPhysicalDeviceMemoryProperties)       \
    X(EnumerateDeviceExtensionProperties)      \
    X(GetPhysicalDeviceSurfaceSupportKHR)      \
    X(GetPhysicalDeviceSurfaceCapabilitiesKHR) \
    X(GetPhysicalDeviceSurfaceFormatsKHR)      \
    X(CreateDevice)                            \
    X(GetDeviceProcAddr)

#define VELVANE_VULKAN_DEVICE_FUNCTIONS(X) \
    X(DestroyDevice)                       \
    X(GetDeviceQueue)                      \
    X(DeviceWaitIdle)                      \
    X(QueueWaitIdle)                       \
    X(CreateSwapchainKHR)                  \
    X(DestroySwapchainKHR)                 \
    X(GetSwapchainImagesKHR)               \
    X(AcquireNextImageKHR)                 \
    X(QueuePresentKHR)                     \
    X(CreateImage)                         \
    X(DestroyImage)                        \
    X(GetImageMemoryRequirements)          \
    X(BindImageMemory)                     \
    X(AllocateMemory)                      \
    X(FreeMemory)                          \
    X(CreateCommandPool)                   \
    X(DestroyCommandPool)                  \
    X(ResetCommandPool)                    \
    X(AllocateCommandBuffers)              \
    X(BeginCommandBuffer)                  \
    X(EndCommandBuffer)                    \
    X(QueueSubmit)                         \
    X(CmdPipelineBarrier)                  \
    X(CmdBlitImage)                        \
    X(CreateFence)                         \
    X(DestroyFence)                        \
    X(WaitForFences)                       \
    X(ResetFences)

namespace Velvane::Desktop::Platform::Graphics {

// The table of Vulkan functions the Vulkan device calls, resolved by name through the loader's
// vkGetInstanceProcAddr: the global group without an instance, then the instance group and the
// device group with the instance (device-level functions too go through the instance; only
// vkGetDeviceProcAddr is for the canvas context's own lookups). Fields are the Vulkan names
// without "vk": api.QueueSubmit(...).
struct VulkanApi {
    // The loader's entry point; null: ArgumentNullException "getInstanceProcAddr".
    explicit VulkanApi(PFN_vkGetInstanceProcAddr getInstanceProcAddr);

    // Each resolves its group; a function the loader does not give: InvalidOperationException
    // "Vulkan entry point unavailable: <vkName>".
    void LoadGlobal();
    void LoadInstance(VkInstance instance);
    void LoadDevice(VkInstance instance);

    // One function by its full name ("vkQueueSubmit"); VK_NULL_HANDLE asks for a global function.
    PFN_vkVoidFunction Resolve(VkInstance instance, const char* name) const;

    // Nothing for VK_SUCCESS. Anything else, positive codes too, fails with "<operation> failed with
    // VkResult <result>.": a GraphicsDeviceLostException when IsDeviceLost holds, an
    // InvalidOperationException otherwise.
    static void Check(VkResult result, std::string_view operation);
    static std::string FailureMessage(VkResult result, std::string_view operation);
    // The results after which the device must be replaced: device lost, surface lost and
    // full-screen exclusive mode lost.
    static bool IsDeviceLost(VkResult result) noexcept;

    PFN_vkGetInstanceProcAddr GetInstanceProcAddr;

#define VELVANE_VULKAN_FIELD(name) PFN_vk##name name = nullptr;
    VELVANE_VULKAN_GLOBAL_FUNCTIONS(VELVANE_VULKAN_FIELD)
    VELVANE_VULKAN_INSTANCE_FUNCTIONS(VELVANE_VULKAN_FIELD)
    VELVANE_VULKAN_DEVICE_FUNCTIONS(VELVANE_VULKAN_FIELD)
#undef VELVANE_VULKAN_FIELD
};

// A zeroed Vulkan structure of the given type: auto info = VulkanStruct<VkFenceCreateInfo>(...).
template <class T>
T VulkanStruct(VkStructureType type) noexcept {
    T value{};
    value.sType = type;
    return value;
}

}  // namespace Velvane::Desktop::Platform::Graphics
