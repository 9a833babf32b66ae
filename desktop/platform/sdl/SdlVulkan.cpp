/*
 * Maps the adapter's Vulkan calls onto SDL 2's Vulkan support. Loading and unloading go straight
 * to SDL 2, and the loader's vkGetInstanceProcAddr is handed out as a plain function pointer.
 * Instance extension names are copied into storage kept between calls. Surfaces are destroyed
 * through vkDestroySurfaceKHR, looked up from the loaded library.
 */
#include "desktop/platform/sdl/SdlVulkan.h"

#include <SDL_vulkan.h>

#include <string>
#include <vector>

#include "desktop/platform/sdl/SdlCore.h"
#include "desktop/platform/sdl/SdlVideo.h"
#include "desktop/platform/sdl/detail/SdlInternal.h"

namespace Velvane::Desktop::Platform::Sdl {

namespace {

// Copies of the extension names, plus a null-terminated array of pointers into them; both are
// rebuilt on every Vulkan_GetInstanceExtensions call, so pointers from an earlier call do not last
// past the next one.
std::vector<std::string> extensionNames;
std::vector<const char*> extensionPointers;

}  // namespace

bool Vulkan_LoadLibrary(const char* path) {
    return SDL_Vulkan_LoadLibrary(path) == 0;
}

void Vulkan_UnloadLibrary() {
    SDL_Vulkan_UnloadLibrary();
}

FunctionPointer Vulkan_GetVkGetInstanceProcAddr() {
    return reinterpret_cast<FunctionPointer>(SDL_Vulkan_GetVkGetInstanceProcAddr());
}

const char* const* Vulkan_GetInstanceExtensions(std::uint32_t* count) {
    // SDL 2 asks for a window, though the answer depends only on the window system.
    unsigned int n = 0;
    if (SDL_Vulkan_GetInstanceExtensions(nullptr, &n, nullptr) != SDL_TRUE) {
        return nullptr;
    }
    // The first query gave only the count; this one fills n names into a buffer of that size.
    std::vector<const char*> names(n);
    if (n > 0 && SDL_Vulkan_GetInstanceExtensions(nullptr, &n, names.data()) != SDL_TRUE) {
        return nullptr;
    }
    // Only the n names SDL 2 filled are copied, so the result does not point into SDL's own
    // storage.
    extensionNames.assign(names.begin(), names.begin() + n);
    extensionPointers.clear();
    for (const std::string& name : extensionNames) {
        extensionPointers.push_back(name.c_str());
    }
    // The trailing null is not included in *count.
    extensionPointers.push_back(nullptr);
    if (count != nullptr) {
        *count = static_cast<std::uint32_t>(extensionNames.size());
    }
    return extensionPointers.data();
}

bool Vulkan_CreateSurface(Window* window, VkInstance instance, const VkAllocationCallbacks* allocator,
                          VkSurfaceKHR* surface) {
    if (window == nullptr) {
        return detail::InvalidParam("window");
    }
    if (instance == VK_NULL_HANDLE) {
        return detail::InvalidParam("instance");
    }
    if (surface == nullptr) {
        return detail::InvalidParam("surface");
    }
    if (allocator != nullptr) {
        // Any custom allocator is refused, since SDL 2's surface call takes none.
        return SetError("SDL 2 makes Vulkan surfaces with the default allocator only");
    }
    return SDL_Vulkan_CreateSurface(detail::ToSdl(window), instance, surface) == SDL_TRUE;
}

void Vulkan_DestroySurface(VkInstance instance, VkSurfaceKHR surface,
                           const VkAllocationCallbacks* allocator) {
    if (instance == VK_NULL_HANDLE || surface == VK_NULL_HANDLE) {
        return;
    }
    // Without a loaded library there is no loader to ask, and the surface is left as it is.
    auto getProc = reinterpret_cast<PFN_vkGetInstanceProcAddr>(SDL_Vulkan_GetVkGetInstanceProcAddr());
    if (getProc == nullptr) {
        return;
    }
    auto destroy = reinterpret_cast<PFN_vkDestroySurfaceKHR>(getProc(instance, "vkDestroySurfaceKHR"));
    if (destroy != nullptr) {
        destroy(instance, surface, allocator);
    }
}

}  // namespace Velvane::Desktop::Platform::Sdl
