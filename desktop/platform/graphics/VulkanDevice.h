#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/platform/graphics/SdlGraphicsDevice.h"
#include "desktop/platform/graphics/VulkanApi.h"
#include "desktop/platform/graphics/VulkanLoader.h"

namespace Velvane::Desktop::Platform::Graphics {

class VulkanCanvasContext;

// The Vulkan presentation device. Our canvas draws each frame into host memory; Flush copies that
// raster through a staging buffer into the device's offscreen image, and Present blits the image
// into the acquired swapchain image and queues it (FIFO: the vertical retrace paces the loop). The
// frame is never drawn into a swapchain image directly, and ReadPixels reads the offscreen image
// back, so the validation frame proves the whole path to the device.
//
// Everything is synchronous: one command buffer, one fence, no semaphores. The CPU waits for the
// acquired image with the fence and for the queue after every submission, so at most one frame is
// in flight. Every native object is owned by the device's lifetime as soon as it exists and goes
// last-first: offscreen image, swapchain, fence, command pool, canvas context, logical device,
// window surface, instance, loader library, window.
class VulkanDevice final : public SdlGraphicsDevice {
public:
    static constexpr std::uint32_t ApiVersion = VK_API_VERSION_1_1;
    static constexpr VkFormat SwapchainFormat = VK_FORMAT_B8G8R8A8_UNORM;
    // The swapchain's: the blit into the swapchain image is then a plain copy, which software
    // drivers do many times faster than a blit that converts. The canvas's red and blue trade places
    // on the way in (and back on read-back).
    static constexpr VkFormat OffscreenFormat = SwapchainFormat;

    // Vulkan from SDL's loader.
    explicit VulkanDevice(FaultHook fault);
    // Vulkan from the given loader; null: ArgumentNullException "loader".
    VulkanDevice(FaultHook fault, std::shared_ptr<VulkanLoader> loader);
    ~VulkanDevice() override;

    GraphicsBackendKind Kind() const override { return GraphicsBackendKind::Vulkan; }
    // Window, loader, instance, adapter, surface, logical device (fault point "after-device"),
    // canvas context, command resources and the first swapchain.
    void Initialize() override;
    // Rebuilds the swapchain when the window's size changed or the swapchain is gone, acquires the
    // next swapchain image and makes the frame surface over the raster, between the fault points
    // "before-surface" and "after-surface" (every acquired frame). False while the window has no
    // pixels, is minimised, or the swapchain was out of date (it is rebuilt; the frame is skipped).
    bool AcquireFrame() override;
    // Uploads the raster if Flush did not, blits the offscreen image into the acquired image and
    // presents it. Without an acquired frame: InvalidOperationException "No acquired Vulkan
    // swapchain image to present.".
    void Present() override;
    // Drops the frame, waits for the device, destroys swapchain and offscreen image and makes them
    // again for the window's size; none while the window has no pixels.
    void Resize();

    // Lower is better: discrete 0, integrated 1, virtual 2, CPU and others 3.
    static int AdapterRank(VkPhysicalDeviceType type) noexcept;
    // "discrete", "integrated", "virtual" or "software".
    static std::string_view AdapterKindName(VkPhysicalDeviceType type) noexcept;
    // "API <major>.<minor>.<patch>, driver 0x<8 upper-case hexadecimal digits>".
    static std::string AdapterVersionText(std::uint32_t apiVersion, std::uint32_t driverVersion);
    // The surface's minimum + 1, but its maximum when that is not 0 and smaller.
    static std::uint32_t ImageCountFor(const VkSurfaceCapabilitiesKHR& surface) noexcept;
    // The surface's current extent, or, when the surface leaves it to the swapchain (width
    // 0xFFFFFFFF), the window's pixel size clamped to the surface's limits. Limits whose minimum
    // exceeds their maximum: ArgumentException.
    static VkExtent2D ExtentFor(const VkSurfaceCapabilitiesKHR& surface, int windowWidth, int windowHeight);

    const std::vector<std::string>& InstanceExtensions() const noexcept { return instanceExtensions_; }
    const std::vector<std::string>& DeviceExtensions() const noexcept { return deviceExtensions_; }
    VkPhysicalDevice Adapter() const noexcept { return physicalDevice_; }
    std::uint32_t QueueFamilyIndex() const noexcept { return queueFamilyIndex_; }
    bool HasSwapchain() const noexcept { return swapchain_ != VK_NULL_HANDLE; }
    std::size_t SwapchainImageCount() const noexcept { return swapchainImages_.size(); }
    bool FrameAcquired() const noexcept { return frameAcquired_; }
    // Swapchains made so far (tests of rebuilding only when needed).
    int SwapchainsCreated() const noexcept { return swapchainsCreated_; }

private:
    class FrameContext;
    class OffscreenTarget;

    // Initialize's steps.
    void CreateInstance();
    void SelectPhysicalDevice();
    bool TryFindGraphicsQueue(VkPhysicalDevice adapter, std::uint32_t& family) const;
    void CreateSurface();
    void CreateDevice();
    bool HasDeviceExtension(std::string_view name) const;
    void CreateCanvasContext();
    void CreateCommandResources();

    // The frame's steps.
    void CreateSwapchain();
    void CreateOffscreenImage(VkExtent2D extent);
    std::uint32_t FindMemoryType(std::uint32_t typeBits, VkMemoryPropertyFlags wanted) const;
    void UploadFrame();
    void ReadOffscreen(const Gfx::PixmapView& dst);
    void BlitAndPresent();
    void DestroySwapchain() noexcept;
    void DestroyImage() noexcept;

    // Command recording, one submission at a time.
    void BeginCommands();
    void SubmitAndWait();
    // A barrier from the offscreen image's current layout to layout (transfer source or destination);
    // nothing when it is there already.
    void TransitionOffscreenImage(VkImageLayout layout);
    void RecordBarrier(VkImage image, VkImageLayout oldLayout, VkImageLayout newLayout,
                       VkAccessFlags srcAccess, VkAccessFlags dstAccess, VkPipelineStageFlags srcStage,
                       VkPipelineStageFlags dstStage);

    // VulkanApi::Check, noting a lost device first.
    void Check(VkResult result, std::string_view operation);
    // A release action for the lifetime.
    void OwnRelease(std::function<void()> action);

    std::shared_ptr<VulkanLoader> loader_;
    std::unique_ptr<FrameContext> frameContext_;
    VulkanCanvasContext* canvasContext_ = nullptr;  // owned by the lifetime
    bool frameAcquired_ = false;
    bool rasterUploaded_ = false;  // since the frame was acquired
    bool lost_ = false;
    std::optional<VulkanApi> api_;
    std::vector<VkImage> swapchainImages_;
    std::vector<std::string> instanceExtensions_;
    std::vector<std::string> deviceExtensions_;
    VkInstance instance_ = VK_NULL_HANDLE;
    VkPhysicalDevice physicalDevice_ = VK_NULL_HANDLE;
    VkDevice device_ = VK_NULL_HANDLE;
    VkQueue graphicsQueue_ = VK_NULL_HANDLE;
    VkSurfaceKHR surface_ = VK_NULL_HANDLE;
    VkSwapchainKHR swapchain_ = VK_NULL_HANDLE;
    VkCommandPool commandPool_ = VK_NULL_HANDLE;
    VkCommandBuffer commandBuffer_ = VK_NULL_HANDLE;
    VkFence fence_ = VK_NULL_HANDLE;
    VkImage offscreenImage_ = VK_NULL_HANDLE;
    VkDeviceMemory offscreenMemory_ = VK_NULL_HANDLE;
    std::uint32_t queueFamilyIndex_ = 0;
    VkImageLayout offscreenLayout_ = VK_IMAGE_LAYOUT_UNDEFINED;
    std::uint32_t currentImageIndex_ = 0;
    // The window's pixel size the swapchain was made for; a different size means a rebuild.
    int swapchainWindowWidth_ = 0;
    int swapchainWindowHeight_ = 0;
    int swapchainsCreated_ = 0;
};

}  // namespace Velvane::Desktop::Platform::Graphics
