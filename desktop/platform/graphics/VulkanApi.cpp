/*
 * Fills the function table through the one vkGetInstanceProcAddr given at construction, one
 * X-macro group per Load call. LoadGlobal needs no instance and comes before vkCreateInstance;
 * LoadInstance and LoadDevice need the created instance. Check turns a VkResult into nothing or an
 * exception.
 */
#include "desktop/platform/graphics/VulkanApi.h"

#include "desktop/platform/graphics/GraphicsDeviceLostException.h"
#include "engine/util/Exceptions.h"

namespace Velvane::Desktop::Platform::Graphics {

VulkanApi::VulkanApi(PFN_vkGetInstanceProcAddr getInstanceProcAddr)
    : GetInstanceProcAddr(getInstanceProcAddr) {
    if (GetInstanceProcAddr == nullptr) {
        throw Pelmora2D::ArgumentNullException("getInstanceProcAddr");
    }
}

// Each X(name) becomes an assignment that uses whatever is called instance in scope:
// X(QueueSubmit) gives QueueSubmit = (PFN_vkQueueSubmit)Resolve(instance, "vkQueueSubmit").
#define VELVANE_VULKAN_RESOLVE(name) name = reinterpret_cast<PFN_vk##name>(Resolve(instance, "vk" #name));

void VulkanApi::LoadGlobal() {
    // A null instance makes Resolve fetch global functions.
    VkInstance instance = VK_NULL_HANDLE;
    VELVANE_VULKAN_GLOBAL_FUNCTIONS(VELVANE_VULKAN_RESOLVE)
}

void VulkanApi::LoadInstance(VkInstance instance) {
    VELVANE_VULKAN_INSTANCE_FUNCTIONS(VELVANE_VULKAN_RESOLVE)
}

void VulkanApi::LoadDevice(VkInstance instance){VELVANE_VULKAN_DEVICE_FUNCTIONS(VELVANE_VULKAN_RESOLVE)}
#undef VELVANE_VULKAN_RESOLVE

PFN_vkVoidFunction VulkanApi::Resolve(VkInstance instance, const char* name) const {
    PFN_vkVoidFunction function = GetInstanceProcAddr(instance, name);
    if (function == nullptr) {
        throw Pelmora2D::InvalidOperationException(std::string("Vulkan entry point unavailable: ") + name);
    }
    return function;
}

std::string VulkanApi::FailureMessage(VkResult result, std::string_view operation) {
    std::string message(operation);
    message += " failed with VkResult ";
    // For example, VK_ERROR_DEVICE_LOST with "vkQueueSubmit" gives "vkQueueSubmit failed with
    // VkResult -4.".
    message += std::to_string(static_cast<int>(result));
    message += ".";
    return message;
}

void VulkanApi::Check(VkResult result, std::string_view operation) {
    if (result == VK_SUCCESS) {
        return;
    }
    // Device loss is tested first, so the three loss codes never become
    // InvalidOperationExceptions.
    if (IsDeviceLost(result)) {
        throw GraphicsDeviceLostException(FailureMessage(result, operation));
    }
    throw Pelmora2D::InvalidOperationException(FailureMessage(result, operation));
}

bool VulkanApi::IsDeviceLost(VkResult result) noexcept {
    return result == VK_ERROR_DEVICE_LOST || result == VK_ERROR_SURFACE_LOST_KHR ||
           result == VK_ERROR_FULL_SCREEN_EXCLUSIVE_MODE_LOST_EXT;
}

}  // namespace Velvane::Desktop::Platform::Graphics
