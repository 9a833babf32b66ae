#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "desktop/platform/graphics/VulkanLoader.h"

namespace Velvane::Desktop::Platform::Graphics::Testing {

// A Vulkan driver inside the test process, reached through a VulkanLoader: the test sets its
// adapters, its surface and the result of any call; the driver records every call and every
// object made and destroyed, and notes protocol errors a real driver would punish (an image in the
// wrong layout, a fence waited for that nothing signals, an object destroyed twice or before its
// children). Commands run when they are recorded; images and buffers hold real bytes, so what the
// device uploads, blits and reads back can be checked.
//
// One driver at a time (its functions are plain C entry points); main thread only.
class FakeVulkanDriver {
public:
    struct Adapter {
        VkPhysicalDeviceType Type = VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU;
        std::string Name = "Fake GPU";
        // Family 0 is transfer-only; with graphics, family 1 has the graphics bit.
        bool Graphics = true;
        std::uint32_t ApiVersion = VK_MAKE_API_VERSION(0, 1, 3, 0);
        std::uint32_t DriverVersion = 1;
        std::vector<std::string> Extensions = {"VK_KHR_swapchain"};
    };

    FakeVulkanDriver();
    ~FakeVulkanDriver();
    FakeVulkanDriver(const FakeVulkanDriver&) = delete;
    FakeVulkanDriver& operator=(const FakeVulkanDriver&) = delete;

    // ---- set by the test ----
    std::vector<Adapter> Adapters = {Adapter{}};
    std::vector<std::string> InstanceExtensions = {"VK_KHR_surface", "VK_KHR_xlib_surface"};
    VkSurfaceCapabilitiesKHR Surface{};  // 2 images at least, no maximum, 800 x 600 (constructor)
    std::vector<VkSurfaceFormatKHR> Formats = {{VK_FORMAT_B8G8R8A8_UNORM, VK_COLOR_SPACE_SRGB_NONLINEAR_KHR}};
    bool PresentSupported = true;
    bool LoaderLoads = true;
    bool SurfaceCreates = true;
    // Entry points the driver does not give.
    std::set<std::string> Missing;
    // The occurrence-th call (from 1) of the named function returns result; calls that return a
    // failure make nothing.
    void SetResult(const std::string& function, VkResult result, int occurrence = 1);

    // Forgets what was recorded and the results set, keeping the rest of the set-up.
    void ResetRecords();

    // The loader the device is given.
    std::shared_ptr<VulkanLoader> Loader();

    // ---- recorded ----
    std::vector<std::string> Calls;        // every entry point called, in order
    std::vector<std::string> ResultCalls;  // the calls that return a VkResult, in order
    std::vector<std::string> Errors;       // protocol errors; a correct device leaves none
    int CallCount(const std::string& function) const;
    // Objects made and not yet destroyed, and the kinds of the objects destroyed, in order
    // ("instance", "surface", "device", "command pool", "fence", "swapchain", "image", "memory",
    // "buffer").
    std::size_t Live() const { return objects_.size(); }
    std::vector<std::string> Destroyed;
    int LibraryLoads = 0;
    int LibraryUnloads = 0;
    // What the device asked for.
    std::vector<std::string> EnabledInstanceExtensions;
    std::vector<std::string> EnabledDeviceExtensions;
    VkApplicationInfo Application{};
    std::string ApplicationName;
    std::size_t ChosenAdapter = 0;
    std::uint32_t ChosenFamily = 0;
    VkSwapchainCreateInfoKHR LastSwapchain{};
    int Presents = 0;
    // The bytes of the swapchain image last presented (B, G, R, A), and its size.
    std::vector<std::uint8_t> PresentedPixels;
    std::uint32_t PresentedWidth = 0;
    std::uint32_t PresentedHeight = 0;

    // ---- driver side (the entry points use these) ----
    struct Object {
        std::string Kind;
        std::uint64_t Parent = 0;  // the instance or device it belongs to
        // Images and buffers.
        VkFormat Format = VK_FORMAT_UNDEFINED;
        std::uint32_t Width = 0;
        std::uint32_t Height = 0;
        VkImageLayout Layout = VK_IMAGE_LAYOUT_UNDEFINED;
        bool SwapchainImage = false;
        bool Acquired = false;
        std::uint64_t Memory = 0;           // bound memory
        std::vector<std::uint8_t> Bytes;    // images and memory
        std::uint32_t MemoryType = 0;       // memory
        bool Mapped = false;                // memory
        bool Signalled = false;             // fences
        bool Recording = false;             // command buffers
        bool Executable = false;            // command buffers
        std::vector<std::uint64_t> Images;  // a swapchain's
    };
    static FakeVulkanDriver& Current();
    VkResult Result(const char* function);
    std::uint64_t Make(const std::string& kind, std::uint64_t parent);
    Object* Find(std::uint64_t handle, const char* function);
    void Destroy(std::uint64_t handle, const char* function);
    std::map<std::uint64_t, Object>& Objects() { return objects_; }

private:
    std::map<std::string, std::map<int, VkResult>> results_;
    std::map<std::string, int> counts_;
    std::map<std::uint64_t, Object> objects_;
    std::uint64_t next_ = 0x1000;
};

}  // namespace Velvane::Desktop::Platform::Graphics::Testing
