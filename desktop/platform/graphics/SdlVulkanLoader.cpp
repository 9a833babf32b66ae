/*
 * Forwards each loader operation to SDL's Vulkan functions. Failures come back as false, and SDL's
 * text is read afterwards through LastError.
 */
#include "desktop/platform/graphics/SdlVulkanLoader.h"

#include "desktop/platform/sdl/SdlCore.h"
#include "desktop/platform/sdl/SdlVulkan.h"

namespace Velvane::Desktop::Platform::Graphics {

bool SdlVulkanLoader::LoadLibrary() {
    // A null path lets SDL load the system's default Vulkan loader.
    return Sdl::Vulkan_LoadLibrary(nullptr);
}

void SdlVulkanLoader::UnloadLibrary() noexcept {
    Sdl::Vulkan_UnloadLibrary();
}

PFN_vkGetInstanceProcAddr SdlVulkanLoader::GetInstanceProcAddr() {
    return reinterpret_cast<PFN_vkGetInstanceProcAddr>(Sdl::Vulkan_GetVkGetInstanceProcAddr());
}

bool SdlVulkanLoader::GetInstanceExtensions(std::vector<std::string>& names) {
    std::uint32_t count = 0;
    const char* const* list = Sdl::Vulkan_GetInstanceExtensions(&count);
    if (list == nullptr) {
        return false;
    }
    // Copies the names into strings; the array itself stays SDL's.
    names.assign(list, list + count);
    return true;
}

bool SdlVulkanLoader::CreateSurface(Sdl::Window* window, VkInstance instance, VkSurfaceKHR& surface) {
    // Reset first, so the caller's variable holds no earlier handle if the call fails without
    // writing one.
    surface = VK_NULL_HANDLE;
    return Sdl::Vulkan_CreateSurface(window, instance, nullptr, &surface);
}

void SdlVulkanLoader::DestroySurface(VkInstance instance, VkSurfaceKHR surface) noexcept {
    Sdl::Vulkan_DestroySurface(instance, surface, nullptr);
}

std::string SdlVulkanLoader::LastError() const {
    return Sdl::GetError();
}

}  // namespace Velvane::Desktop::Platform::Graphics
