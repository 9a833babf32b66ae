#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "canvas/Bitmap.h"
#include "desktop/platform/graphics/IDisposable.h"
#include "desktop/platform/graphics/VulkanApi.h"

namespace Velvane::Desktop::Platform::Graphics {

// What our CPU canvas needs of a Vulkan device, in the place a GPU drawing library's Vulkan context
// would stand: the frame's raster in host memory (the canvas draws there), a host-visible staging
// buffer the raster is copied through into the device's offscreen image, and read-back of that
// image. It resolves its own functions by name through the device (vkGetDeviceProcAddr, then
// vkGetInstanceProcAddr), as such a context does. It records commands; the device begins, submits
// and waits for them, and keeps the image's layout.
//
// The canvas's pixels are 8-bit R, G, B, A in memory order, premultiplied; the device's images are
// B, G, R, A (the swapchain's format, so that the copy into the swapchain image needs no conversion
// on the device). Red and blue are swapped on the way into the staging buffer and on the way back.
class VulkanCanvasContext final : public IDisposable {
public:
    // Raises the failure of a Vulkan result (the device's check, which also notes a lost device).
    using CheckFunction = std::function<void(VkResult, std::string_view operation)>;

    // Resolves the context's functions; a missing one: InvalidOperationException "Vulkan entry point
    // unavailable: <name>".
    VulkanCanvasContext(const VulkanApi& api, VkInstance instance, VkPhysicalDevice adapter, VkDevice device,
                        CheckFunction check);
    ~VulkanCanvasContext() override;
    VulkanCanvasContext(const VulkanCanvasContext&) = delete;
    VulkanCanvasContext& operator=(const VulkanCanvasContext&) = delete;

    // The procedure lookup: vkGetDeviceProcAddr when a device is given, vkGetInstanceProcAddr with the
    // instance when that gives nothing or there is no device.
    static PFN_vkVoidFunction Lookup(const VulkanApi& api, VkInstance instance, VkDevice device,
                                     const char* name);
    // Copies count pixels, swapping the first and third byte of each (R, G, B, A <-> B, G, R, A).
    static void CopySwappingRedAndBlue(const std::uint32_t* from, std::uint32_t* to,
                                       std::size_t count) noexcept;
    // The first memory type allowed by typeBits whose flags contain all of wanted.
    static std::optional<std::uint32_t> FindMemoryType(const VkPhysicalDeviceMemoryProperties& memory,
                                                       std::uint32_t typeBits, VkMemoryPropertyFlags wanted);

    // Makes the raster and the staging buffer for frames of width x height pixels (both above 0),
    // replacing any earlier ones.
    void Resize(int width, int height);
    // Frees the raster and the staging buffer.
    void ReleaseFrame() noexcept;
    // The pixels the canvas draws the frame into; an empty view without a frame.
    Gfx::PixmapView Raster() noexcept { return raster_.View(); }

    // Copies the raster into the staging buffer (as B, G, R, A) and records its copy into the image,
    // which must be in the transfer-destination layout when the commands run.
    void RecordUpload(VkCommandBuffer commands, VkImage image);

    // A host-visible buffer for one read-back of the image; freed when it goes.
    class ReadBack {
    public:
        ~ReadBack();
        ReadBack(const ReadBack&) = delete;
        ReadBack& operator=(const ReadBack&) = delete;
        // Copies the read pixels into dst (the frame's size, R, G, B, A); after the recorded commands
        // ran.
        bool CopyTo(const Gfx::PixmapView& dst) const;

    private:
        friend class VulkanCanvasContext;
        explicit ReadBack(VulkanCanvasContext& context) : context_(&context) {}
        VulkanCanvasContext* context_;
        VkBuffer buffer_ = VK_NULL_HANDLE;
        VkDeviceMemory memory_ = VK_NULL_HANDLE;
        void* mapped_ = nullptr;
        int width_ = 0;
        int height_ = 0;
    };
    // Records the copy of the image (in the transfer-source layout when the commands run) into a new
    // read-back buffer, made visible to the host.
    std::unique_ptr<ReadBack> RecordReadBack(VkCommandBuffer commands, VkImage image);

    void Dispose() override { ReleaseFrame(); }

private:
    struct HostBuffer {
        VkBuffer buffer = VK_NULL_HANDLE;
        VkDeviceMemory memory = VK_NULL_HANDLE;
        void* mapped = nullptr;
    };
    // A mapped buffer of size bytes; on failure nothing is left behind.
    HostBuffer CreateHostBuffer(VkDeviceSize size, VkBufferUsageFlags usage);
    void DestroyHostBuffer(HostBuffer& buffer) noexcept;
    VkBufferImageCopy WholeImage() const noexcept;

    const VulkanApi* api_;
    VkDevice device_;
    CheckFunction check_;
    VkPhysicalDeviceMemoryProperties memory_{};

    PFN_vkCreateBuffer CreateBuffer_ = nullptr;
    PFN_vkDestroyBuffer DestroyBuffer_ = nullptr;
    PFN_vkGetBufferMemoryRequirements GetBufferMemoryRequirements_ = nullptr;
    PFN_vkBindBufferMemory BindBufferMemory_ = nullptr;
    PFN_vkMapMemory MapMemory_ = nullptr;
    PFN_vkUnmapMemory UnmapMemory_ = nullptr;
    PFN_vkCmdCopyBufferToImage CmdCopyBufferToImage_ = nullptr;
    PFN_vkCmdCopyImageToBuffer CmdCopyImageToBuffer_ = nullptr;

    Gfx::Bitmap raster_;
    HostBuffer staging_;
};

}  // namespace Velvane::Desktop::Platform::Graphics
