#pragma once

#include <vulkan/vulkan_core.h>

#include <cstdint>

namespace Velvane::Desktop::Platform::Sdl {

struct Window;
using FunctionPointer = void (*)();

// Loads the Vulkan loader (null: the system's); counted, like SDL 3.
bool Vulkan_LoadLibrary(const char* path);
void Vulkan_UnloadLibrary();
// The loader's vkGetInstanceProcAddr; null before Vulkan_LoadLibrary.
FunctionPointer Vulkan_GetVkGetInstanceProcAddr();
// The instance extensions the window system needs; the names stay valid until the library is
// unloaded. Null on failure.
const char* const* Vulkan_GetInstanceExtensions(std::uint32_t* count);
// A surface for a window created with WindowVulkan.
bool Vulkan_CreateSurface(Window* window, VkInstance instance, const VkAllocationCallbacks* allocator,
                          VkSurfaceKHR* surface);
void Vulkan_DestroySurface(VkInstance instance, VkSurfaceKHR surface, const VkAllocationCallbacks* allocator);

}  // namespace Velvane::Desktop::Platform::Sdl
