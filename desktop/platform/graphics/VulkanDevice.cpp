/*
 * Runs a window's frames through Vulkan for a CPU canvas. Initialize builds the chain in
 * dependency order (library, instance, adapter, surface, device, canvas context, command pool and
 * fence, then swapchain and offscreen image), registering each teardown through OwnRelease as soon
 * as its object exists. Each frame, AcquireFrame rebuilds the swapchain when the drawable size
 * changed, acquires a swapchain image and points the canvas at the context's host raster.
 * UploadFrame copies that raster into the offscreen image, and Present blits the offscreen image
 * into the acquired swapchain image and queues it. All GPU work shares one command buffer, and
 * each batch is waited for, so offscreenLayout_ can track the image's layout on the host.
 */
#include "desktop/platform/graphics/VulkanDevice.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>

#include "canvas/Surface.h"
#include "desktop/platform/ProgramVersion.h"
#include "desktop/platform/graphics/GraphicsDeviceLog.h"
#include "desktop/platform/graphics/NativeRelease.h"
#include "desktop/platform/graphics/SdlVulkanLoader.h"
#include "desktop/platform/graphics/VulkanCanvasContext.h"
#include "desktop/platform/sdl/SdlCore.h"
#include "desktop/platform/sdl/SdlVideo.h"
#include "engine/util/Exceptions.h"

namespace Velvane::Desktop::Platform::Graphics {

namespace {

// Always enabled by CreateDevice; the portability subset is added only when the adapter lists it,
// as Vulkan requires whenever an adapter offers it.
constexpr const char* kSwapchainExtension = "VK_KHR_swapchain";
constexpr const char* kPortabilitySubsetExtension = "VK_KHR_portability_subset";
// The surface leaves the extent to the swapchain.
constexpr std::uint32_t kExtentFromSwapchain = 0xFFFFFFFFu;

// Every set-up failure that has no VkResult goes through here; [[noreturn]] lets callers skip a
// return after it.
[[noreturn]] void Fail(const std::string& message) {
    throw Pelmora2D::InvalidOperationException(message);
}

// The device name of the adapter's properties: the bytes up to the first NUL within the array,
// "unknown" when there are none.
std::string DeviceName(const VkPhysicalDeviceProperties& properties) {
    // strnlen stops at the end of the array, so a name that fills all
    // VK_MAX_PHYSICAL_DEVICE_NAME_SIZE bytes without a NUL is still read within bounds.
    std::size_t length = strnlen(properties.deviceName, VK_MAX_PHYSICAL_DEVICE_NAME_SIZE);
    if (length == 0) {
        return "unknown";
    }
    return std::string(properties.deviceName, length);
}

// Colour aspect, mip 0, one level, layer 0, one layer: the only subresource of the offscreen image
// (mipLevels 1, arrayLayers 1) and of the swapchain images (imageArrayLayers 1).
VkImageSubresourceRange ColourLevel0() noexcept {
    return {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
}

}  // namespace

// The device's GPU side as the base sees it: finishing the frame's drawing means copying the
// raster into the offscreen image.
class VulkanDevice::FrameContext final : public SdlGraphicsDevice::GpuContext {
public:
    explicit FrameContext(VulkanDevice& device) : device_(device) {}
    // UploadFrame returns at once when no frame is acquired or no image exists, so a flush between
    // frames records nothing.
    void FlushAndSubmit() override { device_.UploadFrame(); }
    // lost_ is set by Check whenever a checked result reports a lost device.
    bool IsAbandoned() const override { return device_.lost_; }

private:
    VulkanDevice& device_;
};

// The frame's target: the offscreen image, which ReadPixels reads back (after uploading the raster
// as it stands).
class VulkanDevice::OffscreenTarget final : public SdlGraphicsDevice::RenderTarget {
public:
    explicit OffscreenTarget(VulkanDevice& device) : device_(device) {}
    // Always true: every failure of ReadOffscreen reaches the caller as an exception from Fail or
    // Check instead.
    bool ReadPixels(const Gfx::PixmapView& dst) override {
        device_.ReadOffscreen(dst);
        return true;
    }

private:
    VulkanDevice& device_;
};

VulkanDevice::VulkanDevice(FaultHook fault)
    : VulkanDevice(std::move(fault), std::make_shared<SdlVulkanLoader>()) {}

// The loader is shared, so the unload action in Initialize can hold its own reference to it.
VulkanDevice::VulkanDevice(FaultHook fault, std::shared_ptr<VulkanLoader> loader)
    : SdlGraphicsDevice(std::move(fault)), loader_(std::move(loader)) {
    // Rejected here because Initialize and every later step call through loader_ without checking
    // it.
    if (!loader_) {
        throw Pelmora2D::ArgumentNullException("loader");
    }
}

VulkanDevice::~VulkanDevice() {
    // The release actions use this device's members.
    DisposeQuietly();
}

// ---- set-up ----

void VulkanDevice::Initialize() {
    // The thread check comes before any window or native object is made.
    CheckThread();
    // The window is made with the Vulkan flag so that CreateSurface can build a Vulkan surface on
    // it later.
    CreateWindow(Sdl::WindowVulkan);

    if (!loader_->LoadLibrary()) {
        Fail(loader_->LastError());
    }
    // Registered right after the load succeeds and before anything else can fail; it captures a
    // copy of the shared loader, not this.
    OwnRelease([loader = loader_] { loader->UnloadLibrary(); });
    PFN_vkGetInstanceProcAddr getInstanceProcAddr = loader_->GetInstanceProcAddr();
    if (getInstanceProcAddr == nullptr) {
        Fail(loader_->LastError());
    }
    // api_ is built in place from the loader's entry point, and its global group is loaded before
    // CreateInstance calls through it.
    api_.emplace(getInstanceProcAddr);
    api_->LoadGlobal();

    CreateInstance();
    // The instance's functions are resolved before SelectPhysicalDevice, which enumerates and
    // queries adapters through them.
    api_->LoadInstance(instance_);
    SelectPhysicalDevice();
    // The surface needs the adapter and queue family chosen above for its presentation check.
    CreateSurface();
    CreateDevice();
    // The fault hook given to the constructor gets its turn here, once the device and its release
    // action exist.
    CallFault(FaultPoints::AfterDevice);
    // The canvas context needs device_; the command resources follow because CreateSwapchain's
    // image creation resizes the context.
    CreateCanvasContext();
    CreateCommandResources();
    // Released last-first: the offscreen image, then the swapchain.
    OwnRelease([this] { DestroySwapchain(); });
    OwnRelease([this] { DestroyImage(); });
    // Both releases are registered before this call, so an image or swapchain made by a call that
    // then throws is still destroyed; both release functions skip null handles, so nothing made is
    // also fine.
    CreateSwapchain();
}

void VulkanDevice::CreateInstance() {
    std::vector<std::string> extensions;
    // The instance enables exactly the extensions the loader reports.
    if (!loader_->GetInstanceExtensions(extensions)) {
        Fail(loader_->LastError());
    }
    // The names below point into the member's strings, which outlive vkCreateInstance.
    instanceExtensions_ = extensions;
    std::vector<const char*> names;
    names.reserve(instanceExtensions_.size());
    for (const std::string& name : instanceExtensions_) {
        names.push_back(name.c_str());
    }

    auto application = VulkanStruct<VkApplicationInfo>(VK_STRUCTURE_TYPE_APPLICATION_INFO);
    // A string literal, so its data ends with the terminating zero Vulkan expects.
    application.pApplicationName = ProductTitle.data();
    application.applicationVersion = 0;
    application.pEngineName = ProductTitle.data();
    application.engineVersion = 0;
    application.apiVersion = ApiVersion;

    auto info = VulkanStruct<VkInstanceCreateInfo>(VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO);
    info.pApplicationInfo = &application;
    info.enabledExtensionCount = static_cast<std::uint32_t>(names.size());
    // A null array when the list is empty.
    info.ppEnabledExtensionNames = names.empty() ? nullptr : names.data();

    VkInstance instance = VK_NULL_HANDLE;
    // instance_ is set only after the check passes, so a failed create registers no release.
    Check(api_->CreateInstance(&info, nullptr, &instance), "vkCreateInstance");
    instance_ = instance;
    OwnRelease([this] {
        // The instance exists before its group is resolved; a group that failed to resolve must
        // not leave it behind.
        PFN_vkDestroyInstance destroy = api_->DestroyInstance;
        if (destroy == nullptr) {
            destroy = reinterpret_cast<PFN_vkDestroyInstance>(
                api_->GetInstanceProcAddr(instance_, "vkDestroyInstance"));
        }
        if (destroy != nullptr) {
            destroy(instance_, nullptr);
        }
        instance_ = VK_NULL_HANDLE;
    });
}

void VulkanDevice::SelectPhysicalDevice() {
    std::uint32_t count = 0;
    // The usual two-call enumeration: count first, then the handles.
    Check(api_->EnumeratePhysicalDevices(instance_, &count, nullptr), "vkEnumeratePhysicalDevices");
    if (count == 0) {
        Fail("No Vulkan adapter is available.");
    }
    std::vector<VkPhysicalDevice> adapters(count);
    Check(api_->EnumeratePhysicalDevices(instance_, &count, adapters.data()), "vkEnumeratePhysicalDevices");
    // The second call can report fewer adapters than the first; trimming keeps unfilled null
    // handles out of the ranking.
    adapters.resize(std::min<std::size_t>(count, adapters.size()));

    VkPhysicalDevice best = VK_NULL_HANDLE;
    // Ranks are 0 to 3, so the first adapter with a graphics queue always replaces this start
    // value.
    int bestRank = std::numeric_limits<int>::max();
    std::uint32_t bestFamily = 0;
    std::string bestName;
    std::string bestDescription;
    for (VkPhysicalDevice adapter : adapters) {
        std::uint32_t family = 0;
        // An adapter without a graphics queue is skipped whatever its type.
        if (!TryFindGraphicsQueue(adapter, family)) {
            continue;
        }
        VkPhysicalDeviceProperties properties{};
        api_->GetPhysicalDeviceProperties(adapter, &properties);
        int rank = AdapterRank(properties.deviceType);
        // Strictly better only: among equal ranks the first listed stays.
        if (rank < bestRank) {
            best = adapter;
            bestRank = rank;
            bestFamily = family;
            // E.g. "<device name> (integrated)", logged with the version text below.
            bestName =
                DeviceName(properties) + " (" + std::string(AdapterKindName(properties.deviceType)) + ")";
            bestDescription = AdapterVersionText(properties.apiVersion, properties.driverVersion);
        }
    }
    if (best == VK_NULL_HANDLE) {
        Fail("No Vulkan adapter exposes a graphics queue.");
    }
    physicalDevice_ = best;
    queueFamilyIndex_ = bestFamily;
    GraphicsDeviceLog::LogAdapter(Kind(), bestName, bestDescription);
}

// Returns the first family with the graphics bit; presentation is checked later in CreateSurface,
// only for the family chosen here.
bool VulkanDevice::TryFindGraphicsQueue(VkPhysicalDevice adapter, std::uint32_t& family) const {
    std::uint32_t count = 0;
    api_->GetPhysicalDeviceQueueFamilyProperties(adapter, &count, nullptr);
    std::vector<VkQueueFamilyProperties> families(count);
    api_->GetPhysicalDeviceQueueFamilyProperties(adapter, &count, families.data());
    // Bounded by both the reported count and the vector size, in case the second call reports a
    // different count.
    for (std::uint32_t i = 0; i < count && i < families.size(); ++i) {
        if ((families[i].queueFlags & VK_QUEUE_GRAPHICS_BIT) != 0) {
            family = i;
            return true;
        }
    }
    return false;
}

void VulkanDevice::CreateSurface() {
    VkSurfaceKHR surface = VK_NULL_HANDLE;
    // A success that still returns a null handle is treated as a failure, with the loader's last
    // error as the message.
    if (!loader_->CreateSurface(Window(), instance_, surface) || surface == VK_NULL_HANDLE) {
        Fail(loader_->LastError());
    }
    surface_ = surface;
    // Registered before the support check, so a Fail on an unsupported queue still destroys the
    // surface.
    OwnRelease([this] {
        loader_->DestroySurface(instance_, surface_);
        surface_ = VK_NULL_HANDLE;
    });

    VkBool32 supported = VK_FALSE;
    Check(api_->GetPhysicalDeviceSurfaceSupportKHR(physicalDevice_, queueFamilyIndex_, surface_, &supported),
          "vkGetPhysicalDeviceSurfaceSupportKHR");
    if (supported != VK_TRUE) {
        Fail("The graphics queue cannot present to this window surface.");
    }
}

void VulkanDevice::CreateDevice() {
    // The member keeps the strings alive while names points into them.
    deviceExtensions_ = {kSwapchainExtension};
    if (HasDeviceExtension(kPortabilitySubsetExtension)) {
        deviceExtensions_.emplace_back(kPortabilitySubsetExtension);
    }
    std::vector<const char*> names;
    for (const std::string& name : deviceExtensions_) {
        names.push_back(name.c_str());
    }

    // Lives until vkCreateDevice returns, as pQueuePriorities needs.
    const float priority = 1.0f;
    auto queue = VulkanStruct<VkDeviceQueueCreateInfo>(VK_STRUCTURE_TYPE_DEVICE_QUEUE_CREATE_INFO);
    queue.queueFamilyIndex = queueFamilyIndex_;
    queue.queueCount = 1;
    queue.pQueuePriorities = &priority;

    auto info = VulkanStruct<VkDeviceCreateInfo>(VK_STRUCTURE_TYPE_DEVICE_CREATE_INFO);
    info.queueCreateInfoCount = 1;
    info.pQueueCreateInfos = &queue;
    info.enabledExtensionCount = static_cast<std::uint32_t>(names.size());
    info.ppEnabledExtensionNames = names.data();

    VkDevice device = VK_NULL_HANDLE;
    // As with the instance, device_ and its release exist only after a successful create.
    Check(api_->CreateDevice(physicalDevice_, &info, nullptr, &device), "vkCreateDevice");
    device_ = device;
    OwnRelease([this] {
        // As for the instance: the device exists before its group is resolved.
        PFN_vkDestroyDevice destroy = api_->DestroyDevice;
        if (destroy == nullptr) {
            destroy = reinterpret_cast<PFN_vkDestroyDevice>(
                api_->GetInstanceProcAddr(instance_, "vkDestroyDevice"));
        }
        if (destroy != nullptr) {
            destroy(device_, nullptr);
        }
        device_ = VK_NULL_HANDLE;
        graphicsQueue_ = VK_NULL_HANDLE;
    });

    // The device's group is resolved only after the release is registered, which is why that
    // release falls back to a lookup by name.
    api_->LoadDevice(instance_);
    VkQueue graphicsQueue = VK_NULL_HANDLE;
    // One queue was requested from the family, so index 0 is its only queue.
    api_->GetDeviceQueue(device_, queueFamilyIndex_, 0, &graphicsQueue);
    graphicsQueue_ = graphicsQueue;
}

bool VulkanDevice::HasDeviceExtension(std::string_view name) const {
    std::uint32_t count = 0;
    // The static check is used here, not the member one, so a failure in this const method does
    // not set lost_.
    VulkanApi::Check(api_->EnumerateDeviceExtensionProperties(physicalDevice_, nullptr, &count, nullptr),
                     "vkEnumerateDeviceExtensionProperties");
    std::vector<VkExtensionProperties> extensions(count);
    VulkanApi::Check(
        api_->EnumerateDeviceExtensionProperties(physicalDevice_, nullptr, &count, extensions.data()),
        "vkEnumerateDeviceExtensionProperties");
    extensions.resize(std::min<std::size_t>(count, extensions.size()));
    return std::any_of(extensions.begin(), extensions.end(), [name](const VkExtensionProperties& extension) {
        // Bounded by the array size, as in DeviceName.
        return std::string_view(extension.extensionName,
                                strnlen(extension.extensionName, VK_MAX_EXTENSION_NAME_SIZE)) == name;
    });
}

void VulkanDevice::CreateCanvasContext() {
    // The context's failures go through this device's Check, so they mark lost_ as well.
    auto context = std::make_unique<VulkanCanvasContext>(
        *api_, instance_, physicalDevice_, device_,
        [this](VkResult result, std::string_view operation) { Check(result, operation); });
    // Lifetime owns the context; canvasContext_ is only a pointer into it.
    canvasContext_ = &Lifetime().Own(std::move(context));
    // Registered after the context, so under last-first release it runs before the context goes
    // and leaves no dangling pointer in the base.
    OwnRelease([this] {
        SetGpuContext(nullptr);
        canvasContext_ = nullptr;
    });
    // The frame context is owned by this device; the base gets only a raw pointer to it.
    frameContext_ = std::make_unique<FrameContext>(*this);
    SetGpuContext(frameContext_.get());
}

void VulkanDevice::CreateCommandResources() {
    auto poolInfo = VulkanStruct<VkCommandPoolCreateInfo>(VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO);
    poolInfo.flags = VK_COMMAND_POOL_CREATE_RESET_COMMAND_BUFFER_BIT;
    poolInfo.queueFamilyIndex = queueFamilyIndex_;
    VkCommandPool pool = VK_NULL_HANDLE;
    Check(api_->CreateCommandPool(device_, &poolInfo, nullptr, &pool), "vkCreateCommandPool");
    commandPool_ = pool;
    OwnRelease([this] {
        // Its command buffer goes with it.
        api_->DestroyCommandPool(device_, commandPool_, nullptr);
        commandPool_ = VK_NULL_HANDLE;
        commandBuffer_ = VK_NULL_HANDLE;
    });

    auto bufferInfo =
        VulkanStruct<VkCommandBufferAllocateInfo>(VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO);
    bufferInfo.commandPool = commandPool_;
    bufferInfo.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
    bufferInfo.commandBufferCount = 1;
    VkCommandBuffer buffer = VK_NULL_HANDLE;
    Check(api_->AllocateCommandBuffers(device_, &bufferInfo, &buffer), "vkAllocateCommandBuffers");
    commandBuffer_ = buffer;

    // Created unsignalled: AcquireFrame waits on it only after an acquire that signals it.
    auto fenceInfo = VulkanStruct<VkFenceCreateInfo>(VK_STRUCTURE_TYPE_FENCE_CREATE_INFO);
    VkFence fence = VK_NULL_HANDLE;
    Check(api_->CreateFence(device_, &fenceInfo, nullptr, &fence), "vkCreateFence");
    fence_ = fence;
    OwnRelease([this] {
        api_->DestroyFence(device_, fence_, nullptr);
        fence_ = VK_NULL_HANDLE;
    });
}

// ---- swapchain and offscreen image ----

void VulkanDevice::CreateSwapchain() {
    VkSurfaceCapabilitiesKHR capabilities{};
    Check(api_->GetPhysicalDeviceSurfaceCapabilitiesKHR(physicalDevice_, surface_, &capabilities),
          "vkGetPhysicalDeviceSurfaceCapabilitiesKHR");
    std::uint32_t formatCount = 0;
    Check(api_->GetPhysicalDeviceSurfaceFormatsKHR(physicalDevice_, surface_, &formatCount, nullptr),
          "vkGetPhysicalDeviceSurfaceFormatsKHR");
    std::vector<VkSurfaceFormatKHR> formats(formatCount);
    Check(api_->GetPhysicalDeviceSurfaceFormatsKHR(physicalDevice_, surface_, &formatCount, formats.data()),
          "vkGetPhysicalDeviceSurfaceFormatsKHR");
    formats.resize(std::min<std::size_t>(formatCount, formats.size()));
    // Only the swapchain format paired with the sRGB non-linear colour space is accepted; another
    // colour space for the same format does not count.
    bool formatOffered = std::any_of(formats.begin(), formats.end(), [](const VkSurfaceFormatKHR& format) {
        return format.format == SwapchainFormat && format.colorSpace == VK_COLOR_SPACE_SRGB_NONLINEAR_KHR;
    });
    if (!formatOffered) {
        Fail("The surface does not support a BGRA8 non-linear sRGB format.");
    }

    int windowWidth = 0;
    int windowHeight = 0;
    // The window size in pixels, not points, is what the extent is fitted to.
    if (!Sdl::GetWindowSizeInPixels(Window(), &windowWidth, &windowHeight)) {
        Fail(Sdl::GetError());
    }
    VkExtent2D extent = ExtentFor(capabilities, windowWidth, windowHeight);
    if (extent.width == 0 || extent.height == 0) {
        // A surface of no pixels (a window being minimised) takes no swapchain; AcquireFrame tries
        // again while the window has a size.
        return;
    }
    // The swapchain images receive the blit from the offscreen image, so they must accept transfer
    // writes.
    if ((capabilities.supportedUsageFlags & VK_IMAGE_USAGE_TRANSFER_DST_BIT) == 0) {
        Fail("The surface's images cannot be the destination of a copy.");
    }

    auto info = VulkanStruct<VkSwapchainCreateInfoKHR>(VK_STRUCTURE_TYPE_SWAPCHAIN_CREATE_INFO_KHR);
    info.surface = surface_;
    info.minImageCount = ImageCountFor(capabilities);
    info.imageFormat = SwapchainFormat;
    info.imageColorSpace = VK_COLOR_SPACE_SRGB_NONLINEAR_KHR;
    info.imageExtent = extent;
    info.imageArrayLayers = 1;
    info.imageUsage = VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT | VK_IMAGE_USAGE_TRANSFER_DST_BIT;
    info.imageSharingMode = VK_SHARING_MODE_EXCLUSIVE;
    // Identity where offered; otherwise whatever transform the surface currently reports.
    info.preTransform = (capabilities.supportedTransforms & VK_SURFACE_TRANSFORM_IDENTITY_BIT_KHR) != 0
                            ? VK_SURFACE_TRANSFORM_IDENTITY_BIT_KHR
                            : capabilities.currentTransform;
    // Opaque where the surface offers it; otherwise the first mode it offers (asking for one it
    // does not offer is not allowed).
    info.compositeAlpha = VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR;
    if ((capabilities.supportedCompositeAlpha & VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR) == 0 &&
        capabilities.supportedCompositeAlpha != 0) {
        VkCompositeAlphaFlagsKHR offered = capabilities.supportedCompositeAlpha;
        // offered & (~offered + 1) keeps only the lowest set bit: offered 0b0110 gives 0b0010, one
        // single mode, as the field requires.
        info.compositeAlpha = static_cast<VkCompositeAlphaFlagBitsKHR>(offered & (~offered + 1));
    }
    // FIFO is the present mode every Vulkan implementation must support, so it needs no check.
    info.presentMode = VK_PRESENT_MODE_FIFO_KHR;
    info.clipped = VK_TRUE;
    info.oldSwapchain = VK_NULL_HANDLE;

    VkSwapchainKHR swapchain = VK_NULL_HANDLE;
    Check(api_->CreateSwapchainKHR(device_, &info, nullptr, &swapchain), "vkCreateSwapchainKHR");
    swapchain_ = swapchain;
    // Counts every swapchain made; nothing in this file reads it.
    ++swapchainsCreated_;
    // The window size, not the extent, is kept because AcquireFrame compares the drawable size
    // against these to decide whether to rebuild.
    swapchainWindowWidth_ = windowWidth;
    swapchainWindowHeight_ = windowHeight;

    std::uint32_t imageCount = 0;
    Check(api_->GetSwapchainImagesKHR(device_, swapchain_, &imageCount, nullptr), "vkGetSwapchainImagesKHR");
    std::vector<VkImage> images(imageCount);
    Check(api_->GetSwapchainImagesKHR(device_, swapchain_, &imageCount, images.data()),
          "vkGetSwapchainImagesKHR");
    // Trimmed as with the adapters, so no null image is kept.
    images.resize(std::min<std::size_t>(imageCount, images.size()));
    swapchainImages_ = std::move(images);

    // The frame size matches the extent before the image and the context's raster are made at that
    // size.
    SetFrameSize(static_cast<int>(extent.width), static_cast<int>(extent.height));
    CreateOffscreenImage(extent);
}

void VulkanDevice::CreateOffscreenImage(VkExtent2D extent) {
    auto info = VulkanStruct<VkImageCreateInfo>(VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO);
    info.imageType = VK_IMAGE_TYPE_2D;
    info.format = OffscreenFormat;
    info.extent = {extent.width, extent.height, 1};
    info.mipLevels = 1;
    info.arrayLayers = 1;
    info.samples = VK_SAMPLE_COUNT_1_BIT;
    // Optimal tiling cannot be mapped by the host, so every host access goes through the context's
    // staging and read-back buffers.
    info.tiling = VK_IMAGE_TILING_OPTIMAL;
    // Written by the raster's upload, read by the blit and by read-back.
    info.usage = VK_IMAGE_USAGE_TRANSFER_SRC_BIT | VK_IMAGE_USAGE_TRANSFER_DST_BIT;
    info.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    info.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
    VkImage image = VK_NULL_HANDLE;
    Check(api_->CreateImage(device_, &info, nullptr, &image), "vkCreateImage");
    // Stored before the next check can throw, so DestroyImage frees whatever part was made.
    offscreenImage_ = image;
    // Undefined means the first transition discards the image's contents, which the upload then
    // overwrites in full.
    offscreenLayout_ = VK_IMAGE_LAYOUT_UNDEFINED;

    VkMemoryRequirements needs{};
    api_->GetImageMemoryRequirements(device_, offscreenImage_, &needs);
    auto allocation = VulkanStruct<VkMemoryAllocateInfo>(VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO);
    allocation.allocationSize = needs.size;
    allocation.memoryTypeIndex = FindMemoryType(needs.memoryTypeBits, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT);
    VkDeviceMemory memory = VK_NULL_HANDLE;
    Check(api_->AllocateMemory(device_, &allocation, nullptr, &memory), "vkAllocateMemory");
    offscreenMemory_ = memory;
    Check(api_->BindImageMemory(device_, offscreenImage_, offscreenMemory_, 0), "vkBindImageMemory");

    // The raster and staging buffer are sized to the image, which the upload copies whole.
    canvasContext_->Resize(static_cast<int>(extent.width), static_cast<int>(extent.height));
}

std::uint32_t VulkanDevice::FindMemoryType(std::uint32_t typeBits, VkMemoryPropertyFlags wanted) const {
    VkPhysicalDeviceMemoryProperties memory{};
    // Queried again on each call; the message names the offscreen image because that is the only
    // caller here.
    api_->GetPhysicalDeviceMemoryProperties(physicalDevice_, &memory);
    std::optional<std::uint32_t> type = VulkanCanvasContext::FindMemoryType(memory, typeBits, wanted);
    if (!type) {
        Fail("No Vulkan memory type satisfies the offscreen image.");
    }
    return *type;
}

void VulkanDevice::DestroySwapchain() noexcept {
    // A null swapchain is skipped, so a second call only resets the fields.
    if (swapchain_ != VK_NULL_HANDLE) {
        api_->DestroySwapchainKHR(device_, swapchain_, nullptr);
        swapchain_ = VK_NULL_HANDLE;
    }
    swapchainImages_.clear();
    // Zero sizes never match a drawable size, so AcquireFrame's comparison forces a rebuild.
    swapchainWindowWidth_ = 0;
    swapchainWindowHeight_ = 0;
}

void VulkanDevice::DestroyImage() noexcept {
    if (canvasContext_ != nullptr) {
        // The raster goes first; ClearSurface in Resize has already dropped the canvas surface
        // over it.
        canvasContext_->ReleaseFrame();
    }
    if (offscreenImage_ != VK_NULL_HANDLE) {
        api_->DestroyImage(device_, offscreenImage_, nullptr);
        offscreenImage_ = VK_NULL_HANDLE;
    }
    if (offscreenMemory_ != VK_NULL_HANDLE) {
        api_->FreeMemory(device_, offscreenMemory_, nullptr);
        offscreenMemory_ = VK_NULL_HANDLE;
    }
    // A new image starts undefined, so TransitionOffscreenImage must not assume a layout left from
    // the old one.
    offscreenLayout_ = VK_IMAGE_LAYOUT_UNDEFINED;
}

void VulkanDevice::Resize() {
    CheckThread();
    // The canvas surface draws into the raster DestroyImage frees, so it goes first.
    ClearSurface();
    // The acquired image belonged to the swapchain about to be destroyed; the next AcquireFrame
    // must acquire anew.
    frameAcquired_ = false;
    rasterUploaded_ = false;
    // Nothing of the device may still use the images: every submission was waited for, but a
    // presentation may still hold one.
    Check(api_->DeviceWaitIdle(device_), "vkDeviceWaitIdle");
    DestroySwapchain();
    DestroyImage();
    // Reset before rebuilding, so a window with no drawable size leaves a frame of zero size.
    SetFrameSize(0, 0);
    int width = 0;
    int height = 0;
    // With no drawable size there is no swapchain, and AcquireFrame keeps returning false until
    // the window has one.
    if (GetDrawableSize(width, height)) {
        CreateSwapchain();
    }
}

// ---- frames ----

bool VulkanDevice::AcquireFrame() {
    int width = 0;
    int height = 0;
    if (!GetDrawableSize(width, height)) {
        return false;
    }
    // E.g. a swapchain made for 800x600 while the window is now 1024x768 triggers a rebuild at the
    // new size.
    if (swapchain_ == VK_NULL_HANDLE || width != swapchainWindowWidth_ || height != swapchainWindowHeight_) {
        Resize();
        // Checked again because CreateSwapchain returns without a swapchain for a zero extent.
        if (swapchain_ == VK_NULL_HANDLE || !GetDrawableSize(width, height)) {
            return false;
        }
    }
    // A frame acquired before and never presented (its drawing failed) still holds its image: draw
    // into that one again. Acquiring more images than the swapchain lets go would wait forever.
    if (!frameAcquired_) {
        std::uint32_t index = 0;
        VkResult acquired = api_->AcquireNextImageKHR(
            device_, swapchain_, std::numeric_limits<std::uint64_t>::max(), VK_NULL_HANDLE, fence_, &index);
        // The caller gets no frame this time; the rebuilt swapchain serves the next call.
        if (acquired == VK_ERROR_OUT_OF_DATE_KHR) {
            Resize();
            return false;
        }
        // A suboptimal image is still acquired and used; the result of presenting it then triggers
        // the rebuild.
        if (acquired != VK_SUCCESS && acquired != VK_SUBOPTIMAL_KHR) {
            Check(acquired, "vkAcquireNextImageKHR");
        }
        Check(api_->WaitForFences(device_, 1, &fence_, VK_TRUE, std::numeric_limits<std::uint64_t>::max()),
              "vkWaitForFences");
        // Reset so the next acquire can signal it again.
        Check(api_->ResetFences(device_, 1, &fence_), "vkResetFences");
        currentImageIndex_ = index;
        frameAcquired_ = true;
    }
    // Cleared even when reusing an image, since this frame's drawing has not been uploaded.
    rasterUploaded_ = false;

    CallFault(FaultPoints::BeforeSurface);
    // The surface draws straight into the context's raster memory, so no copy lies between canvas
    // and raster; the target is made new each frame.
    SetSurface(std::make_unique<OffscreenTarget>(*this),
               Gfx::Surface::MakeRasterDirect(canvasContext_->Raster()));
    CallFault(FaultPoints::AfterSurface);
    return true;
}

void VulkanDevice::UploadFrame() {
    if (!frameAcquired_ || offscreenImage_ == VK_NULL_HANDLE) {
        return;
    }
    BeginCommands();
    // Transfer-destination for the copy, then transfer-source, the layout the blit and read-back
    // expect.
    TransitionOffscreenImage(VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL);
    canvasContext_->RecordUpload(commandBuffer_, offscreenImage_);
    TransitionOffscreenImage(VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL);
    // The wait lets the host write the staging buffer again at once.
    SubmitAndWait();
    rasterUploaded_ = true;
}

void VulkanDevice::ReadOffscreen(const Gfx::PixmapView& dst) {
    CheckThread();
    if (!frameAcquired_ || offscreenImage_ == VK_NULL_HANDLE) {
        Fail("No frame is acquired.");
    }
    // What the canvas holds now, as the device has it.
    UploadFrame();
    BeginCommands();
    // After UploadFrame the layout is already transfer-source, so this records no barrier; it
    // states the layout RecordReadBack needs.
    TransitionOffscreenImage(VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL);
    std::unique_ptr<VulkanCanvasContext::ReadBack> readBack =
        canvasContext_->RecordReadBack(commandBuffer_, offscreenImage_);
    SubmitAndWait();
    // Only after the wait has the copy run; the read-back buffer is freed when readBack leaves
    // scope.
    if (!readBack->CopyTo(dst)) {
        Fail("The frame could not be read back.");
    }
}

void VulkanDevice::Present() {
    CheckThread();
    if (!frameAcquired_) {
        Fail("No acquired Vulkan swapchain image to present.");
    }
    // A frame drawn but never flushed is still shown as drawn.
    if (!rasterUploaded_) {
        // FlushCanvas finishes the canvas's pending drawing, and UploadFrame then puts the raster
        // into the image.
        FlushCanvas();
        UploadFrame();
    }
    // The surface is dropped before presenting, so the next AcquireFrame makes a fresh one.
    ClearSurface();
    BlitAndPresent();
    // Reached only if BlitAndPresent did not throw; after a throw the frame stays acquired and
    // AcquireFrame draws into the same image again.
    frameAcquired_ = false;
}

void VulkanDevice::BlitAndPresent() {
    // at() throws if the index is beyond the images kept.
    VkImage target = swapchainImages_.at(currentImageIndex_);
    BeginCommands();
    TransitionOffscreenImage(VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL);
    // The old layout is undefined: the swapchain image's earlier contents are discarded, since the
    // blit overwrites the whole frame.
    RecordBarrier(target, VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 0,
                  VK_ACCESS_TRANSFER_WRITE_BIT, VK_PIPELINE_STAGE_TOP_OF_PIPE_BIT,
                  VK_PIPELINE_STAGE_TRANSFER_BIT);

    VkImageBlit region{};
    region.srcSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    // Offsets[0] stay zero, so both regions span (0,0) to (Width, Height) and the blit is a
    // same-size copy with no scaling.
    region.srcOffsets[1] = {Width(), Height(), 1};
    region.dstSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    region.dstOffsets[1] = {Width(), Height(), 1};
    api_->CmdBlitImage(commandBuffer_, offscreenImage_, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, target,
                       VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &region, VK_FILTER_NEAREST);

    // Memory-read access at bottom-of-pipe hands the image to the presentation engine after the
    // transfer's write.
    RecordBarrier(target, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_IMAGE_LAYOUT_PRESENT_SRC_KHR,
                  VK_ACCESS_TRANSFER_WRITE_BIT, VK_ACCESS_MEMORY_READ_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT,
                  VK_PIPELINE_STAGE_BOTTOM_OF_PIPE_BIT);
    // Waiting here, before presenting, replaces the semaphore a present would otherwise wait on.
    SubmitAndWait();

    auto info = VulkanStruct<VkPresentInfoKHR>(VK_STRUCTURE_TYPE_PRESENT_INFO_KHR);
    info.swapchainCount = 1;
    info.pSwapchains = &swapchain_;
    info.pImageIndices = &currentImageIndex_;
    VkResult presented = api_->QueuePresentKHR(graphicsQueue_, &info);
    // Other results, including errors, go through Check below.
    if (presented == VK_ERROR_OUT_OF_DATE_KHR || presented == VK_SUBOPTIMAL_KHR) {
        // The frame was handed over; the next one gets a swapchain that fits.
        Resize();
        return;
    }
    Check(presented, "vkQueuePresentKHR");
}

// ---- commands ----

void VulkanDevice::BeginCommands() {
    // Resetting the whole pool is allowed because every earlier submission was waited for in
    // SubmitAndWait.
    Check(api_->ResetCommandPool(device_, commandPool_, 0), "vkResetCommandPool");
    auto begin = VulkanStruct<VkCommandBufferBeginInfo>(VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO);
    // Each recording is submitted once and then reset.
    begin.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
    Check(api_->BeginCommandBuffer(commandBuffer_, &begin), "vkBeginCommandBuffer");
}

void VulkanDevice::SubmitAndWait() {
    Check(api_->EndCommandBuffer(commandBuffer_), "vkEndCommandBuffer");
    auto submit = VulkanStruct<VkSubmitInfo>(VK_STRUCTURE_TYPE_SUBMIT_INFO);
    submit.commandBufferCount = 1;
    submit.pCommandBuffers = &commandBuffer_;
    // No fence: QueueWaitIdle blocks until the batch is done, after which the host can read
    // buffers and record again.
    Check(api_->QueueSubmit(graphicsQueue_, 1, &submit, VK_NULL_HANDLE), "vkQueueSubmit");
    Check(api_->QueueWaitIdle(graphicsQueue_), "vkQueueWaitIdle");
}

void VulkanDevice::TransitionOffscreenImage(VkImageLayout layout) {
    // Asking for the current layout records nothing, so callers may state the layout they need
    // freely.
    if (offscreenLayout_ == layout) {
        return;
    }
    // What the image went through last, which the new use must wait for.
    VkAccessFlags srcAccess = 0;
    VkPipelineStageFlags srcStage = VK_PIPELINE_STAGE_TOP_OF_PIPE_BIT;
    // E.g. undefined to destination: no source access, top-of-pipe, transfer write; destination to
    // source: transfer write then transfer read.
    if (offscreenLayout_ == VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL) {
        srcAccess = VK_ACCESS_TRANSFER_WRITE_BIT;
        srcStage = VK_PIPELINE_STAGE_TRANSFER_BIT;
    } else if (offscreenLayout_ == VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL) {
        srcStage = VK_PIPELINE_STAGE_TRANSFER_BIT;  // reads: an execution dependency is enough
    }
    // Any layout other than transfer-destination gets read access; only the two transfer layouts
    // are requested here.
    VkAccessFlags dstAccess = layout == VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL ? VK_ACCESS_TRANSFER_WRITE_BIT
                                                                             : VK_ACCESS_TRANSFER_READ_BIT;
    RecordBarrier(offscreenImage_, offscreenLayout_, layout, srcAccess, dstAccess, srcStage,
                  VK_PIPELINE_STAGE_TRANSFER_BIT);
    offscreenLayout_ = layout;
}

void VulkanDevice::RecordBarrier(VkImage image, VkImageLayout oldLayout, VkImageLayout newLayout,
                                 VkAccessFlags srcAccess, VkAccessFlags dstAccess,
                                 VkPipelineStageFlags srcStage, VkPipelineStageFlags dstStage) {
    auto barrier = VulkanStruct<VkImageMemoryBarrier>(VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER);
    barrier.srcAccessMask = srcAccess;
    barrier.dstAccessMask = dstAccess;
    barrier.oldLayout = oldLayout;
    barrier.newLayout = newLayout;
    // Ignored on both sides: the one queue keeps ownership, so there is no transfer between
    // families.
    barrier.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    barrier.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    barrier.image = image;
    barrier.subresourceRange = ColourLevel0();
    // One image barrier, no memory or buffer barriers, no dependency flags.
    api_->CmdPipelineBarrier(commandBuffer_, srcStage, dstStage, 0, 0, nullptr, 0, nullptr, 1, &barrier);
}

// ---- helpers ----

void VulkanDevice::Check(VkResult result, std::string_view operation) {
    if (VulkanApi::IsDeviceLost(result)) {
        // Set before the check throws, so IsAbandoned reports it even when the exception is
        // caught.
        lost_ = true;
    }
    VulkanApi::Check(result, operation);
}

void VulkanDevice::OwnRelease(std::function<void()> action) {
    // Lifetime owns each action as a NativeRelease, released last-first with the device's other
    // objects.
    Lifetime().Own(std::make_unique<NativeRelease>(std::move(action)));
}

// Lower is preferred; CPU and every other type fall to the default, 3.
int VulkanDevice::AdapterRank(VkPhysicalDeviceType type) noexcept {
    switch (type) {
        case VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU:
            return 0;
        case VK_PHYSICAL_DEVICE_TYPE_INTEGRATED_GPU:
            return 1;
        case VK_PHYSICAL_DEVICE_TYPE_VIRTUAL_GPU:
            return 2;
        default:
            return 3;
    }
}

// The label in the logged adapter name; every type not listed is called "software".
std::string_view VulkanDevice::AdapterKindName(VkPhysicalDeviceType type) noexcept {
    switch (type) {
        case VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU:
            return "discrete";
        case VK_PHYSICAL_DEVICE_TYPE_INTEGRATED_GPU:
            return "integrated";
        case VK_PHYSICAL_DEVICE_TYPE_VIRTUAL_GPU:
            return "virtual";
        default:
            return "software";
    }
}

// E.g. apiVersion (1<<22)|(3<<12)|250 gives "API 1.3.250"; driverVersion 0x12345 gives "driver
// 0x00012345".
std::string VulkanDevice::AdapterVersionText(std::uint32_t apiVersion, std::uint32_t driverVersion) {
    char driver[16];
    // Eight hex digits and the NUL fit the 16 bytes.
    std::snprintf(driver, sizeof driver, "%08X", driverVersion);
    return "API " + std::to_string(apiVersion >> 22) + "." + std::to_string((apiVersion >> 12) & 0x3FFu) +
           "." + std::to_string(apiVersion & 0xFFFu) + ", driver 0x" + driver;
}

std::uint32_t VulkanDevice::ImageCountFor(const VkSurfaceCapabilitiesKHR& surface) noexcept {
    // One more than the minimum, capped by the maximum when it is not 0 (0 means no limit): min 2,
    // max 0 gives 3; min 3, max 3 gives 3.
    std::uint32_t count = surface.minImageCount + 1;
    if (surface.maxImageCount != 0 && surface.maxImageCount < count) {
        count = surface.maxImageCount;
    }
    return count;
}

VkExtent2D VulkanDevice::ExtentFor(const VkSurfaceCapabilitiesKHR& surface, int windowWidth,
                                   int windowHeight) {
    // A fixed extent is returned as is, even 0x0 for a minimised window, which CreateSwapchain
    // then skips.
    if (surface.currentExtent.width != kExtentFromSwapchain) {
        return surface.currentExtent;
    }
    const VkExtent2D& low = surface.minImageExtent;
    const VkExtent2D& high = surface.maxImageExtent;
    // Checked before clamping, since std::clamp needs low not above high.
    if (low.width > high.width || low.height > high.height) {
        throw Pelmora2D::ArgumentException("The surface's minimum image extent exceeds its maximum.",
                                           "surface");
    }
    auto clamp = [](int value, std::uint32_t lowest, std::uint32_t highest) {
        // Negative sizes become 0 before clamping: with range 1 to 4096, width -3 gives 1 and
        // width 5000 gives 4096.
        std::uint32_t unsignedValue = value < 0 ? 0u : static_cast<std::uint32_t>(value);
        return std::clamp(unsignedValue, lowest, highest);
    };
    return {clamp(windowWidth, low.width, high.width), clamp(windowHeight, low.height, high.height)};
}

}  // namespace Velvane::Desktop::Platform::Graphics
