#pragma once

#include <string>
#include <vector>

#include "desktop/platform/graphics/VulkanApi.h"

namespace Velvane::Desktop::Platform::Sdl {
struct Window;
}

namespace Velvane::Desktop::Platform::Graphics {

// Where the Vulkan device gets Vulkan from: the loader library, its vkGetInstanceProcAddr, the
// instance extensions the window system needs and the window's surface. The program uses SDL's
// Vulkan support (SdlVulkanLoader); tests put a fake driver behind it. Failures report false (or
// null) and leave their text in LastError.
class VulkanLoader {
public:
    virtual ~VulkanLoader() = default;

    // Counted: each successful LoadLibrary needs its UnloadLibrary.
    virtual bool LoadLibrary() = 0;
    virtual void UnloadLibrary() noexcept = 0;
    // Null before LoadLibrary or when the library has none.
    virtual PFN_vkGetInstanceProcAddr GetInstanceProcAddr() = 0;
    virtual bool GetInstanceExtensions(std::vector<std::string>& names) = 0;
    // A surface for a window made with the Vulkan window flag.
    virtual bool CreateSurface(Sdl::Window* window, VkInstance instance, VkSurfaceKHR& surface) = 0;
    virtual void DestroySurface(VkInstance instance, VkSurfaceKHR surface) noexcept = 0;
    virtual std::string LastError() const = 0;
};

}  // namespace Velvane::Desktop::Platform::Graphics
