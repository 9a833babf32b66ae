#pragma once

#include "desktop/platform/graphics/VulkanLoader.h"

namespace Velvane::Desktop::Platform::Graphics {

// SDL's Vulkan support: the system's loader library (no path), SDL's window-system extensions and
// surfaces. LastError is SDL's error text.
class SdlVulkanLoader final : public VulkanLoader {
public:
    bool LoadLibrary() override;
    void UnloadLibrary() noexcept override;
    PFN_vkGetInstanceProcAddr GetInstanceProcAddr() override;
    bool GetInstanceExtensions(std::vector<std::string>& names) override;
    bool CreateSurface(Sdl::Window* window, VkInstance instance, VkSurfaceKHR& surface) override;
    void DestroySurface(VkInstance instance, VkSurfaceKHR surface) noexcept override;
    std::string LastError() const override;
};

}  // namespace Velvane::Desktop::Platform::Graphics
