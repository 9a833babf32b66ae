/*
 * Moves the CPU-drawn frame between a host bitmap and Vulkan images by recording transfer
 * commands. Resize makes the raster and a mapped staging buffer of the same byte size.
 * RecordUpload copies the raster into that buffer with red and blue exchanged, then records a
 * buffer-to-image copy. RecordReadBack records the reverse copy into a new buffer held by a
 * ReadBack, whose CopyTo swaps the channels back after the commands have run. Functions missing
 * from VulkanApi are looked up here, device entry first, and every VkResult goes through the check
 * function.
 */
#include "desktop/platform/graphics/VulkanCanvasContext.h"

#include <string>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/util/Exceptions.h"

namespace Velvane::Desktop::Platform::Graphics {

namespace {

// Mappable without explicit flush or invalidate calls.
constexpr VkMemoryPropertyFlags kMappable =
    VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT;

// Casts to the field's own pointer type, so one helper serves every entry.
template <class Function>
void ResolveInto(Function& function, const VulkanApi& api, VkInstance instance, VkDevice device,
                 const char* name) {
    function = reinterpret_cast<Function>(VulkanCanvasContext::Lookup(api, instance, device, name));
}

}  // namespace

VulkanCanvasContext::VulkanCanvasContext(const VulkanApi& api, VkInstance instance, VkPhysicalDevice adapter,
                                         VkDevice device, CheckFunction check)
    : api_(&api), device_(device), check_(std::move(check)) {
    // These entries are not in VulkanApi's table; a missing one makes the constructor throw.
    ResolveInto(CreateBuffer_, api, instance, device, "vkCreateBuffer");
    ResolveInto(DestroyBuffer_, api, instance, device, "vkDestroyBuffer");
    ResolveInto(GetBufferMemoryRequirements_, api, instance, device, "vkGetBufferMemoryRequirements");
    ResolveInto(BindBufferMemory_, api, instance, device, "vkBindBufferMemory");
    ResolveInto(MapMemory_, api, instance, device, "vkMapMemory");
    ResolveInto(UnmapMemory_, api, instance, device, "vkUnmapMemory");
    ResolveInto(CmdCopyBufferToImage_, api, instance, device, "vkCmdCopyBufferToImage");
    ResolveInto(CmdCopyImageToBuffer_, api, instance, device, "vkCmdCopyImageToBuffer");
    api.GetPhysicalDeviceMemoryProperties(adapter, &memory_);
}

VulkanCanvasContext::~VulkanCanvasContext() {
    // Frees the staging buffer. A ReadBack frees its buffer through this context, so every
    // ReadBack must be destroyed before the context.
    ReleaseFrame();
}

PFN_vkVoidFunction VulkanCanvasContext::Lookup(const VulkanApi& api, VkInstance instance, VkDevice device,
                                               const char* name) {
    PFN_vkVoidFunction function = nullptr;
    // Tries the device's pointer first, and the instance's when there is no device or the device
    // gives none.
    if (device != VK_NULL_HANDLE) {
        function = api.GetDeviceProcAddr(device, name);
    }
    if (function == nullptr) {
        function = api.GetInstanceProcAddr(instance, name);
    }
    if (function == nullptr) {
        throw Pelmora2D::InvalidOperationException(std::string("Vulkan entry point unavailable: ") + name);
    }
    return function;
}

void VulkanCanvasContext::CopySwappingRedAndBlue(const std::uint32_t* from, std::uint32_t* to,
                                                 std::size_t count) noexcept {
    std::size_t i = 0;
#if defined(__SSE2__)
    // Four pixels at a time: alpha and green stay, red and blue trade places within each pixel.
    const __m128i alphaGreen = _mm_set1_epi32(static_cast<int>(0xFF00FF00u));
    const __m128i redBlue = _mm_set1_epi32(0x00FF00FF);
    // The condition i + 4 <= count keeps every load within the array. For example, count 10
    // converts 8 pixels here and 2 in the scalar loop, which converts all of them without SSE2.
    for (; i + 4 <= count; i += 4) {
        // The unaligned load and store accept pixel addresses that are not 16-byte aligned.
        __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        __m128i kept = _mm_and_si128(pixels, alphaGreen);
        __m128i swapped = _mm_and_si128(pixels, redBlue);
        // Shifting the masked pair 16 bits left and 16 bits right exchanges bits 0-7 with bits
        // 16-23, each shift pushing the other byte out of the word. For example, 0x80402010 gives
        // kept 0x80002000 and swapped 0x00100040, so the result is 0x80102040.
        swapped = _mm_or_si128(_mm_slli_epi32(swapped, 16), _mm_srli_epi32(swapped, 16));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_or_si128(kept, swapped));
    }
#endif
    for (; i < count; ++i) {
        std::uint32_t pixel = from[i];
        to[i] = (pixel & 0xFF00FF00u) | ((pixel & 0xFFu) << 16) | ((pixel >> 16) & 0xFFu);
    }
}

std::optional<std::uint32_t> VulkanCanvasContext::FindMemoryType(
    const VkPhysicalDeviceMemoryProperties& memory, std::uint32_t typeBits, VkMemoryPropertyFlags wanted) {
    // Also bounded by VK_MAX_MEMORY_TYPES, so the index stays in the array and the shift stays
    // below 32. The lowest matching index wins: with typeBits 0b110, where type 1 lacks a wanted
    // flag and type 2 has them all, the result is 2.
    for (std::uint32_t i = 0; i < memory.memoryTypeCount && i < VK_MAX_MEMORY_TYPES; ++i) {
        if ((typeBits & (1u << i)) != 0 && (memory.memoryTypes[i].propertyFlags & wanted) == wanted) {
            return i;
        }
    }
    return std::nullopt;
}

void VulkanCanvasContext::Resize(int width, int height) {
    // The old frame goes first; if anything below throws, the context is left without a frame and
    // RecordUpload reports "No frame is acquired.".
    ReleaseFrame();
    Gfx::Bitmap raster(width, height);
    if (raster.Empty()) {
        throw Pelmora2D::InvalidOperationException("The frame's pixels could not be allocated.");
    }
    // Row bytes times height: 5120-byte rows of a 1280 x 720 frame need 3,686,400 bytes.
    staging_ =
        CreateHostBuffer(static_cast<VkDeviceSize>(raster.RowBytes()) * static_cast<VkDeviceSize>(height),
                         VK_BUFFER_USAGE_TRANSFER_SRC_BIT);
    // Moved in only after the buffer exists, so a failed allocation leaves raster_ empty.
    raster_ = std::move(raster);
}

void VulkanCanvasContext::ReleaseFrame() noexcept {
    DestroyHostBuffer(staging_);
    raster_ = Gfx::Bitmap();
}

VkBufferImageCopy VulkanCanvasContext::WholeImage() const noexcept {
    VkBufferImageCopy region{};
    region.bufferOffset = 0;
    region.bufferRowLength = 0;  // rows packed
    region.bufferImageHeight = 0;
    region.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    region.imageOffset = {0, 0, 0};
    region.imageExtent = {static_cast<std::uint32_t>(raster_.Width()),
                          static_cast<std::uint32_t>(raster_.Height()), 1};
    return region;
}

void VulkanCanvasContext::RecordUpload(VkCommandBuffer commands, VkImage image) {
    // Both are set only by a Resize that succeeded.
    if (raster_.Empty() || staging_.mapped == nullptr) {
        throw Pelmora2D::InvalidOperationException("No frame is acquired.");
    }
    // Host writes to coherent memory are visible to the device once the commands are submitted.
    CopySwappingRedAndBlue(
        reinterpret_cast<const std::uint32_t*>(raster_.Pixels()),
        static_cast<std::uint32_t*>(staging_.mapped),
        static_cast<std::size_t>(raster_.Width()) * static_cast<std::size_t>(raster_.Height()));
    VkBufferImageCopy region = WholeImage();
    // The image must be in TRANSFER_DST_OPTIMAL when the commands execute; no layout transition is
    // recorded here.
    CmdCopyBufferToImage_(commands, staging_.buffer, image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &region);
}

std::unique_ptr<VulkanCanvasContext::ReadBack> VulkanCanvasContext::RecordReadBack(VkCommandBuffer commands,
                                                                                   VkImage image) {
    if (raster_.Empty()) {
        throw Pelmora2D::InvalidOperationException("No frame is acquired.");
    }
    // Made first and handed the buffer's handles right away, so from then on its destructor frees
    // them.
    std::unique_ptr<ReadBack> readBack(new ReadBack(*this));
    HostBuffer buffer = CreateHostBuffer(
        static_cast<VkDeviceSize>(raster_.RowBytes()) * static_cast<VkDeviceSize>(raster_.Height()),
        VK_BUFFER_USAGE_TRANSFER_DST_BIT);
    readBack->buffer_ = buffer.buffer;
    readBack->memory_ = buffer.memory;
    readBack->mapped_ = buffer.mapped;
    // The size is kept so that CopyTo can check its destination even after a later Resize.
    readBack->width_ = raster_.Width();
    readBack->height_ = raster_.Height();

    VkBufferImageCopy region = WholeImage();
    // A new buffer with transfer-destination usage, which staging_ lacks. The image must be in
    // TRANSFER_SRC_OPTIMAL when this runs.
    CmdCopyImageToBuffer_(commands, image, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, buffer.buffer, 1, &region);
    // The copy's writes, made visible to the host's reads once the queue is idle.
    auto toHost = VulkanStruct<VkMemoryBarrier>(VK_STRUCTURE_TYPE_MEMORY_BARRIER);
    toHost.srcAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
    toHost.dstAccessMask = VK_ACCESS_HOST_READ_BIT;
    api_->CmdPipelineBarrier(commands, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_HOST_BIT, 0, 1,
                             &toHost, 0, nullptr, 0, nullptr);
    // The buffer holds the frame only after the caller has submitted these commands and waited for
    // them.
    return readBack;
}

VulkanCanvasContext::ReadBack::~ReadBack() {
    // Reassembled so that DestroyHostBuffer can release it; null parts are skipped.
    HostBuffer buffer{buffer_, memory_, mapped_};
    context_->DestroyHostBuffer(buffer);
}

bool VulkanCanvasContext::ReadBack::CopyTo(const Gfx::PixmapView& dst) const {
    // The destination must match the recorded size and hold width * 4 bytes per row; a 1280 x 720
    // read-back into a 1280 x 719 view returns false.
    if (mapped_ == nullptr || dst.pixels == nullptr || dst.width != width_ || dst.height != height_ ||
        dst.rowBytes < static_cast<std::size_t>(width_) * 4) {
        return false;
    }
    const auto* source = static_cast<const std::uint32_t*>(mapped_);
    std::size_t width = static_cast<std::size_t>(width_);
    // Source rows lie width pixels apart. Destination rows come from dst.Row(y), so the
    // destination's row padding is kept.
    for (int y = 0; y < height_; ++y) {
        CopySwappingRedAndBlue(source + width * static_cast<std::size_t>(y), dst.Row(y), width);
    }
    return true;
}

VulkanCanvasContext::HostBuffer VulkanCanvasContext::CreateHostBuffer(VkDeviceSize size,
                                                                      VkBufferUsageFlags usage) {
    // Starts with null handles, so the catch frees only what was made.
    HostBuffer made;
    try {
        auto info = VulkanStruct<VkBufferCreateInfo>(VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO);
        info.size = size;
        info.usage = usage;
        info.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
        // Handles are taken only from calls that succeeded: a failed call's outputs are undefined.
        VkBuffer buffer = VK_NULL_HANDLE;
        check_(CreateBuffer_(device_, &info, nullptr, &buffer), "vkCreateBuffer");
        made.buffer = buffer;

        VkMemoryRequirements needs{};
        GetBufferMemoryRequirements_(device_, made.buffer, &needs);
        // Cached memory where there is some: the host reads it back and may read what it wrote.
        std::optional<std::uint32_t> type =
            FindMemoryType(memory_, needs.memoryTypeBits, kMappable | VK_MEMORY_PROPERTY_HOST_CACHED_BIT);
        if (!type) {
            // Without a cached type, any host-visible coherent type will do.
            type = FindMemoryType(memory_, needs.memoryTypeBits, kMappable);
        }
        if (!type) {
            throw Pelmora2D::InvalidOperationException(
                "No Vulkan memory type can hold the frame's pixels for the host.");
        }
        auto allocation = VulkanStruct<VkMemoryAllocateInfo>(VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO);
        // Uses needs.size rather than size, since the device may ask for more bytes than the
        // buffer holds.
        allocation.allocationSize = needs.size;
        allocation.memoryTypeIndex = *type;
        VkDeviceMemory memory = VK_NULL_HANDLE;
        check_(api_->AllocateMemory(device_, &allocation, nullptr, &memory), "vkAllocateMemory");
        made.memory = memory;
        check_(BindBufferMemory_(device_, made.buffer, made.memory, 0), "vkBindBufferMemory");
        void* mapped = nullptr;
        // The whole allocation stays mapped until DestroyHostBuffer.
        check_(MapMemory_(device_, made.memory, 0, VK_WHOLE_SIZE, 0, &mapped), "vkMapMemory");
        made.mapped = mapped;
    } catch (...) {
        // Undoes the steps that succeeded, then rethrows the original failure.
        DestroyHostBuffer(made);
        throw;
    }
    return made;
}

void VulkanCanvasContext::DestroyHostBuffer(HostBuffer& buffer) noexcept {
    // The memory is unmapped before it is freed, and the buffer is destroyed before its memory.
    // Each handle is nulled, so a second call does nothing.
    if (buffer.mapped != nullptr) {
        UnmapMemory_(device_, buffer.memory);
        buffer.mapped = nullptr;
    }
    if (buffer.buffer != VK_NULL_HANDLE) {
        DestroyBuffer_(device_, buffer.buffer, nullptr);
        buffer.buffer = VK_NULL_HANDLE;
    }
    if (buffer.memory != VK_NULL_HANDLE) {
        api_->FreeMemory(device_, buffer.memory, nullptr);
        buffer.memory = VK_NULL_HANDLE;
    }
}

}  // namespace Velvane::Desktop::Platform::Graphics
