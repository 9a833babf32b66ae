/*
 * Stands in for a Vulkan driver and its loader, so the Vulkan device code can run without a GPU.
 * One FakeVulkanDriver at a time registers itself as current, and every entry point reaches its
 * state through D(). That state is a map of live objects keyed by 64-bit handle numbers, records
 * of calls and destroyed kinds, breaches of usage rules, and per-call results a test can set.
 * GetInstanceProcAddr resolves names against a fixed table, and FakeLoader hands that resolver
 * out. Calls that break a rule push a message onto Errors instead of failing, so a test can run a
 * whole sequence and then expect Errors to be empty.
 */
#include "tests/desktop/platform/graphics/FakeVulkanDriver.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace Velvane::Desktop::Platform::Graphics::Testing {

namespace {

// The one live driver: set by the constructor and cleared by the destructor.
FakeVulkanDriver* current = nullptr;

// Throws logic_error when no driver exists, so an entry point called outside a test fails loudly.
FakeVulkanDriver& D() {
    return FakeVulkanDriver::Current();
}

// H turns a handle number into a Vulkan handle type and U turns it back, so U(H<T>(n)) gives n.
template <class T>
T H(std::uint64_t value) {
    return reinterpret_cast<T>(static_cast<std::uintptr_t>(value));
}

template <class T>
std::uint64_t U(T handle) {
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(handle));
}

// Adapters and the queue are the driver's own, never made or destroyed.
constexpr std::uint64_t kAdapterBase = 0x100;
// Adapter i has the handle 0x100 + 0x10 * i. These handles come from the adapter list and are not
// objects in the map.
constexpr std::uint64_t kAdapterStep = 0x10;
constexpr std::uint64_t kQueue = 0x900;

// Inverts the adapter numbering: 0x120 gives (0x120 - 0x100) / 0x10 = 2. A handle below the base,
// or an index past the adapter list, throws.
std::size_t AdapterIndex(VkPhysicalDevice adapter) {
    std::uint64_t index = (U(adapter) - kAdapterBase) / kAdapterStep;
    if (U(adapter) < kAdapterBase || index >= D().Adapters.size()) {
        throw std::logic_error("unknown adapter");
    }
    return static_cast<std::size_t>(index);
}

// The two-call Vulkan enumeration. With out null it reports the full count. Otherwise it writes
// min(*count, size) items and returns VK_INCOMPLETE if that was fewer than all: 3 items with
// *count 2 writes 2, leaves *count at 2 and returns VK_INCOMPLETE.
template <class T, class Source>
VkResult Enumerate(const std::vector<Source>& all, std::uint32_t* count, T* out,
                   void (*fill)(const Source&, T&)) {
    if (out == nullptr) {
        *count = static_cast<std::uint32_t>(all.size());
        return VK_SUCCESS;
    }
    std::uint32_t written = std::min<std::uint32_t>(*count, static_cast<std::uint32_t>(all.size()));
    for (std::uint32_t i = 0; i < written; ++i) {
        fill(all[i], out[i]);
    }
    *count = written;
    return written < all.size() ? VK_INCOMPLETE : VK_SUCCESS;
}

// Layouts appear in error text as their numeric values.
std::string LayoutName(VkImageLayout layout) {
    return std::to_string(static_cast<long long>(layout));
}

// Records a call for entry points that have no result to set. Calls that go through Result are
// recorded there instead.
void Note(const char* function) {
    D().Calls.emplace_back(function);
}

// Looks up a command buffer and records a breach when it is not between Begin and End. An unknown
// handle gives null, with its error already recorded by Find.
FakeVulkanDriver::Object* RecordingBuffer(VkCommandBuffer commands, const char* function) {
    FakeVulkanDriver::Object* buffer = D().Find(U(commands), function);
    if (buffer != nullptr && !buffer->Recording) {
        D().Errors.push_back(std::string(function) + ": the command buffer is not recording");
    }
    return buffer;
}

// Two checks: the layout the caller declares must be the one the command needs, and the image must
// really be in that layout as barriers have tracked it.
void CheckLayout(FakeVulkanDriver::Object* image, VkImageLayout declared, VkImageLayout wanted,
                 const char* function) {
    if (declared != wanted) {
        D().Errors.push_back(std::string(function) + ": declared layout " + LayoutName(declared));
    }
    if (image != nullptr && image->Layout != declared) {
        D().Errors.push_back(std::string(function) + ": the image is in layout " + LayoutName(image->Layout) +
                             ", not " + LayoutName(declared));
    }
}

// ---- global and instance ----

VKAPI_ATTR VkResult VKAPI_CALL CreateInstance(const VkInstanceCreateInfo* info, const VkAllocationCallbacks*,
                                              VkInstance* instance) {
    // Each entry point that returns VkResult asks Result first, so a test can make the nth call of
    // that function fail. A failure returns before anything is made or recorded.
    VkResult result = D().Result("vkCreateInstance");
    if (result != VK_SUCCESS) {
        return result;
    }
    // Keeps the enabled extension names and the application info for tests to inspect. Asking for
    // layers or passing a pNext chain counts as a breach.
    D().EnabledInstanceExtensions.assign(info->ppEnabledExtensionNames,
                                         info->ppEnabledExtensionNames + info->enabledExtensionCount);
    if (info->pApplicationInfo != nullptr) {
        D().Application = *info->pApplicationInfo;
        D().ApplicationName = info->pApplicationInfo->pApplicationName;
    }
    if (info->enabledLayerCount != 0 || info->pNext != nullptr) {
        D().Errors.emplace_back("vkCreateInstance: layers or extension structures asked for");
    }
    *instance = H<VkInstance>(D().Make("instance", 0));
    return VK_SUCCESS;
}

VKAPI_ATTR void VKAPI_CALL DestroyInstance(VkInstance instance, const VkAllocationCallbacks*) {
    Note("vkDestroyInstance");
    D().Destroy(U(instance), "vkDestroyInstance");
}

VKAPI_ATTR VkResult VKAPI_CALL EnumeratePhysicalDevices(VkInstance, std::uint32_t* count,
                                                        VkPhysicalDevice* out) {
    VkResult result = D().Result("vkEnumeratePhysicalDevices");
    if (result != VK_SUCCESS) {
        return result;
    }
    std::vector<std::uint64_t> handles;
    for (std::size_t i = 0; i < D().Adapters.size(); ++i) {
        handles.push_back(kAdapterBase + kAdapterStep * i);
    }
    return Enumerate<VkPhysicalDevice, std::uint64_t>(
        handles, count, out, [](const std::uint64_t& handle, VkPhysicalDevice& adapter) {
            adapter = H<VkPhysicalDevice>(handle);
        });
}

VKAPI_ATTR void VKAPI_CALL GetPhysicalDeviceProperties(VkPhysicalDevice adapter,
                                                       VkPhysicalDeviceProperties* out) {
    Note("vkGetPhysicalDeviceProperties");
    // AdapterIndex throws for a handle that is not an adapter.
    const FakeVulkanDriver::Adapter& a = D().Adapters[AdapterIndex(adapter)];
    *out = VkPhysicalDeviceProperties{};
    out->deviceType = a.Type;
    out->apiVersion = a.ApiVersion;
    out->driverVersion = a.DriverVersion;
    // Copies at most size - 1 characters into a struct that was zeroed just before, so the name
    // stays terminated.
    std::strncpy(out->deviceName, a.Name.c_str(), VK_MAX_PHYSICAL_DEVICE_NAME_SIZE - 1);
}

VKAPI_ATTR void VKAPI_CALL GetPhysicalDeviceQueueFamilyProperties(VkPhysicalDevice adapter,
                                                                  std::uint32_t* count,
                                                                  VkQueueFamilyProperties* out) {
    Note("vkGetPhysicalDeviceQueueFamilyProperties");
    // Family 0 is transfer-only on every adapter. Family 1, graphics plus transfer, exists only on
    // adapters marked Graphics, so graphics is found at index 1 or not at all.
    std::vector<VkQueueFlags> families = {VK_QUEUE_TRANSFER_BIT};
    if (D().Adapters[AdapterIndex(adapter)].Graphics) {
        families.push_back(VK_QUEUE_GRAPHICS_BIT | VK_QUEUE_TRANSFER_BIT);
    }
    Enumerate<VkQueueFamilyProperties, VkQueueFlags>(
        families, count, out, [](const VkQueueFlags& flags, VkQueueFamilyProperties& family) {
            family = VkQueueFamilyProperties{};
            family.queueFlags = flags;
            family.queueCount = 1;
        });
}

VKAPI_ATTR void VKAPI_CALL GetPhysicalDeviceMemoryProperties(VkPhysicalDevice,
                                                             VkPhysicalDeviceMemoryProperties* out) {
    Note("vkGetPhysicalDeviceMemoryProperties");
    *out = VkPhysicalDeviceMemoryProperties{};
    // Type 0 is device-local and type 1 is host-visible, coherent and cached, each in its own
    // heap; MapMemory accepts only type 1.
    out->memoryTypeCount = 2;
    out->memoryTypes[0] = {VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT, 0};
    out->memoryTypes[1] = {VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT |
                               VK_MEMORY_PROPERTY_HOST_CACHED_BIT,
                           1};
    out->memoryHeapCount = 2;
}

VKAPI_ATTR VkResult VKAPI_CALL EnumerateDeviceExtensionProperties(VkPhysicalDevice adapter, const char*,
                                                                  std::uint32_t* count,
                                                                  VkExtensionProperties* out) {
    VkResult result = D().Result("vkEnumerateDeviceExtensionProperties");
    if (result != VK_SUCCESS) {
        return result;
    }
    return Enumerate<VkExtensionProperties, std::string>(
        D().Adapters[AdapterIndex(adapter)].Extensions, count, out,
        [](const std::string& name, VkExtensionProperties& extension) {
            extension = VkExtensionProperties{};
            std::strncpy(extension.extensionName, name.c_str(), VK_MAX_EXTENSION_NAME_SIZE - 1);
            extension.specVersion = 1;
        });
}

VKAPI_ATTR VkResult VKAPI_CALL GetPhysicalDeviceSurfaceSupportKHR(VkPhysicalDevice adapter,
                                                                  std::uint32_t family, VkSurfaceKHR surface,
                                                                  VkBool32* supported) {
    VkResult result = D().Result("vkGetPhysicalDeviceSurfaceSupportKHR");
    if (result != VK_SUCCESS) {
        return result;
    }
    D().Find(U(surface), "vkGetPhysicalDeviceSurfaceSupportKHR");
    // Presentation is reported only for family 1 on a graphics adapter, and only while
    // PresentSupported is set. The surface lookup is there only to record a bad handle.
    bool graphics = D().Adapters[AdapterIndex(adapter)].Graphics && family == 1;
    *supported = D().PresentSupported && graphics ? VK_TRUE : VK_FALSE;
    return VK_SUCCESS;
}

VKAPI_ATTR VkResult VKAPI_CALL GetPhysicalDeviceSurfaceCapabilitiesKHR(VkPhysicalDevice, VkSurfaceKHR surface,
                                                                       VkSurfaceCapabilitiesKHR* out) {
    VkResult result = D().Result("vkGetPhysicalDeviceSurfaceCapabilitiesKHR");
    if (result != VK_SUCCESS) {
        return result;
    }
    D().Find(U(surface), "vkGetPhysicalDeviceSurfaceCapabilitiesKHR");
    *out = D().Surface;
    return VK_SUCCESS;
}

VKAPI_ATTR VkResult VKAPI_CALL GetPhysicalDeviceSurfaceFormatsKHR(VkPhysicalDevice, VkSurfaceKHR,
                                                                  std::uint32_t* count,
                                                                  VkSurfaceFormatKHR* out) {
    VkResult result = D().Result("vkGetPhysicalDeviceSurfaceFormatsKHR");
    if (result != VK_SUCCESS) {
        return result;
    }
    return Enumerate<VkSurfaceFormatKHR, VkSurfaceFormatKHR>(
        D().Formats, count, out, [](const VkSurfaceFormatKHR& from, VkSurfaceFormatKHR& to) { to = from; });
}

VKAPI_ATTR VkResult VKAPI_CALL CreateDevice(VkPhysicalDevice adapter, const VkDeviceCreateInfo* info,
                                            const VkAllocationCallbacks*, VkDevice* device) {
    VkResult result = D().Result("vkCreateDevice");
    if (result != VK_SUCCESS) {
        return result;
    }
    // Keeps which adapter and family the device was made for; CreateCommandPool checks its family
    // against ChosenFamily. Anything but one queue of priority 1 is a breach and leaves
    // ChosenFamily unchanged.
    D().ChosenAdapter = AdapterIndex(adapter);
    D().EnabledDeviceExtensions.assign(info->ppEnabledExtensionNames,
                                       info->ppEnabledExtensionNames + info->enabledExtensionCount);
    if (info->queueCreateInfoCount != 1 || info->pQueueCreateInfos[0].queueCount != 1 ||
        info->pQueueCreateInfos[0].pQueuePriorities[0] != 1.0f) {
        D().Errors.emplace_back("vkCreateDevice: not one queue of priority 1");
    } else {
        D().ChosenFamily = info->pQueueCreateInfos[0].queueFamilyIndex;
    }
    // The device becomes a child of the instance found while walking the objects, so destroying
    // that instance while the device lives is reported.
    std::uint64_t instance = 0;
    for (const auto& [handle, object] : D().Objects()) {
        if (object.Kind == "instance") {
            instance = handle;
        }
    }
    *device = H<VkDevice>(D().Make("device", instance));
    return VK_SUCCESS;
}

VKAPI_ATTR PFN_vkVoidFunction VKAPI_CALL GetInstanceProcAddr(VkInstance, const char* name);

// Device-level names resolve through the same table as instance-level ones.
VKAPI_ATTR PFN_vkVoidFunction VKAPI_CALL GetDeviceProcAddr(VkDevice, const char* name) {
    return GetInstanceProcAddr(VK_NULL_HANDLE, name);
}

// ---- device ----

VKAPI_ATTR void VKAPI_CALL DestroyDevice(VkDevice device, const VkAllocationCallbacks*) {
    Note("vkDestroyDevice");
    D().Destroy(U(device), "vkDestroyDevice");
}

// Every device gets the same fixed queue handle, which is never in the object map.
VKAPI_ATTR void VKAPI_CALL GetDeviceQueue(VkDevice, std::uint32_t, std::uint32_t, VkQueue* queue) {
    Note("vkGetDeviceQueue");
    *queue = H<VkQueue>(kQueue);
}

// Returns only the result a test may have set; nothing is waited on.
VKAPI_ATTR VkResult VKAPI_CALL DeviceWaitIdle(VkDevice) {
    return D().Result("vkDeviceWaitIdle");
}

VKAPI_ATTR VkResult VKAPI_CALL QueueWaitIdle(VkQueue) {
    return D().Result("vkQueueWaitIdle");
}

VKAPI_ATTR VkResult VKAPI_CALL CreateSwapchainKHR(VkDevice device, const VkSwapchainCreateInfoKHR* info,
                                                  const VkAllocationCallbacks*, VkSwapchainKHR* swapchain) {
    VkResult result = D().Result("vkCreateSwapchainKHR");
    if (result != VK_SUCCESS) {
        return result;
    }
    // The create info is kept for tests. A zero width or height is a breach, but the swapchain is
    // still made.
    D().LastSwapchain = *info;
    if (info->imageExtent.width == 0 || info->imageExtent.height == 0) {
        D().Errors.emplace_back("vkCreateSwapchainKHR: an extent of no pixels");
    }
    std::uint64_t handle = D().Make("swapchain", U(device));
    // Makes minImageCount images as children of the swapchain, each with width * height * 4 zeroed
    // bytes; 800 x 600 gives 1,920,000 bytes per image.
    for (std::uint32_t i = 0; i < info->minImageCount; ++i) {
        std::uint64_t image = D().Make("swapchain image", handle);
        FakeVulkanDriver::Object& object = D().Objects()[image];
        object.SwapchainImage = true;
        object.Format = info->imageFormat;
        object.Width = info->imageExtent.width;
        object.Height = info->imageExtent.height;
        object.Bytes.assign(static_cast<std::size_t>(object.Width) * object.Height * 4, 0);
        D().Objects()[handle].Images.push_back(image);
    }
    *swapchain = H<VkSwapchainKHR>(handle);
    return VK_SUCCESS;
}

VKAPI_ATTR void VKAPI_CALL DestroySwapchainKHR(VkDevice, VkSwapchainKHR swapchain,
                                               const VkAllocationCallbacks*) {
    Note("vkDestroySwapchainKHR");
    // The swapchain's images are erased directly before it is destroyed, so Destroy does not
    // report them as live children and they do not appear in Destroyed.
    if (FakeVulkanDriver::Object* object = D().Find(U(swapchain), "vkDestroySwapchainKHR")) {
        for (std::uint64_t image : object->Images) {
            D().Objects().erase(image);
        }
    }
    D().Destroy(U(swapchain), "vkDestroySwapchainKHR");
}

VKAPI_ATTR VkResult VKAPI_CALL GetSwapchainImagesKHR(VkDevice, VkSwapchainKHR swapchain, std::uint32_t* count,
                                                     VkImage* out) {
    VkResult result = D().Result("vkGetSwapchainImagesKHR");
    if (result != VK_SUCCESS) {
        return result;
    }
    FakeVulkanDriver::Object* object = D().Find(U(swapchain), "vkGetSwapchainImagesKHR");
    return Enumerate<VkImage, std::uint64_t>(
        object != nullptr ? object->Images : std::vector<std::uint64_t>{}, count, out,
        [](const std::uint64_t& handle, VkImage& image) { image = H<VkImage>(handle); });
}

VKAPI_ATTR VkResult VKAPI_CALL AcquireNextImageKHR(VkDevice, VkSwapchainKHR swapchain, std::uint64_t timeout,
                                                   VkSemaphore, VkFence fence, std::uint32_t* index) {
    // Only a negative result stops here. A positive code set by a test, such as VK_SUBOPTIMAL_KHR,
    // is returned after an image has been handed out.
    VkResult result = D().Result("vkAcquireNextImageKHR");
    if (result < 0) {
        return result;
    }
    // Any timeout other than UINT64_MAX is a breach.
    if (timeout != UINT64_MAX) {
        D().Errors.emplace_back("vkAcquireNextImageKHR: a timeout");
    }
    FakeVulkanDriver::Object* object = D().Find(U(swapchain), "vkAcquireNextImageKHR");
    // A swapchain handle that no longer exists is answered as out of date.
    if (object == nullptr) {
        return VK_ERROR_OUT_OF_DATE_KHR;
    }
    // Hands out the lowest-index image not yet acquired and marks the given fence signalled.
    for (std::uint32_t i = 0; i < object->Images.size(); ++i) {
        FakeVulkanDriver::Object& image = D().Objects()[object->Images[i]];
        if (!image.Acquired) {
            image.Acquired = true;
            *index = i;
            if (FakeVulkanDriver::Object* signalled = D().Find(U(fence), "vkAcquireNextImageKHR")) {
                signalled->Signalled = true;
            }
            return result;
        }
    }
    // With every image already acquired, a real driver would block; the fake records the breach
    // and returns VK_TIMEOUT.
    D().Errors.emplace_back(
        "vkAcquireNextImageKHR: every image is acquired already (this would wait forever)");
    return VK_TIMEOUT;
}

VKAPI_ATTR VkResult VKAPI_CALL QueuePresentKHR(VkQueue, const VkPresentInfoKHR* info) {
    // A failing result set by a test does not skip the checks below or the image's return. Only a
    // non-negative result counts as a present and copies the image's pixels for the test.
    VkResult result = D().Result("vkQueuePresentKHR");
    if (info->swapchainCount != 1 || info->waitSemaphoreCount != 0) {
        D().Errors.emplace_back("vkQueuePresentKHR: not one swapchain without semaphores");
    }
    FakeVulkanDriver::Object* swapchain = D().Find(U(info->pSwapchains[0]), "vkQueuePresentKHR");
    if (swapchain == nullptr || info->pImageIndices[0] >= swapchain->Images.size()) {
        return VK_ERROR_OUT_OF_DATE_KHR;
    }
    FakeVulkanDriver::Object& image = D().Objects()[swapchain->Images[info->pImageIndices[0]]];
    if (!image.Acquired) {
        D().Errors.emplace_back("vkQueuePresentKHR: the image was not acquired");
    }
    if (image.Layout != VK_IMAGE_LAYOUT_PRESENT_SRC_KHR) {
        D().Errors.emplace_back("vkQueuePresentKHR: the image is in layout " + LayoutName(image.Layout));
    }
    // Whatever the result, the image goes back to the presentation engine.
    image.Acquired = false;
    // The reset to UNDEFINED means the next frame must transition from undefined, which the
    // barrier treats as discarding the contents.
    image.Layout = VK_IMAGE_LAYOUT_UNDEFINED;
    if (result >= 0) {
        ++D().Presents;
        // A copy of the presented image's bytes, which tests compare against what was drawn.
        D().PresentedPixels = image.Bytes;
        D().PresentedWidth = image.Width;
        D().PresentedHeight = image.Height;
    }
    return result;
}

VKAPI_ATTR VkResult VKAPI_CALL CreateImage(VkDevice device, const VkImageCreateInfo* info,
                                           const VkAllocationCallbacks*, VkImage* image) {
    VkResult result = D().Result("vkCreateImage");
    if (result != VK_SUCCESS) {
        return result;
    }
    // Images start in the layout their create info asks for, with zeroed storage of four bytes per
    // pixel whatever the format.
    std::uint64_t handle = D().Make("image", U(device));
    FakeVulkanDriver::Object& object = D().Objects()[handle];
    object.Format = info->format;
    object.Width = info->extent.width;
    object.Height = info->extent.height;
    object.Layout = info->initialLayout;
    object.Bytes.assign(static_cast<std::size_t>(object.Width) * object.Height * 4, 0);
    *image = H<VkImage>(handle);
    return VK_SUCCESS;
}

VKAPI_ATTR void VKAPI_CALL DestroyImage(VkDevice, VkImage image, const VkAllocationCallbacks*) {
    Note("vkDestroyImage");
    D().Destroy(U(image), "vkDestroyImage");
}

VKAPI_ATTR void VKAPI_CALL GetImageMemoryRequirements(VkDevice, VkImage image, VkMemoryRequirements* needs) {
    Note("vkGetImageMemoryRequirements");
    FakeVulkanDriver::Object* object = D().Find(U(image), "vkGetImageMemoryRequirements");
    *needs = VkMemoryRequirements{};
    // The required size is the image's byte count, and memoryTypeBits 0x3 allows both memory
    // types.
    needs->size = object != nullptr ? object->Bytes.size() : 0;
    needs->alignment = 16;
    needs->memoryTypeBits = 0x3;
}

VKAPI_ATTR VkResult VKAPI_CALL BindImageMemory(VkDevice, VkImage image, VkDeviceMemory memory, VkDeviceSize) {
    VkResult result = D().Result("vkBindImageMemory");
    if (result != VK_SUCCESS) {
        return result;
    }
    if (FakeVulkanDriver::Object* object = D().Find(U(image), "vkBindImageMemory")) {
        // Only the memory handle is stored. The image's pixels stay in its own bytes, which blits
        // and copies use.
        object->Memory = U(memory);
    }
    return VK_SUCCESS;
}

VKAPI_ATTR VkResult VKAPI_CALL AllocateMemory(VkDevice device, const VkMemoryAllocateInfo* info,
                                              const VkAllocationCallbacks*, VkDeviceMemory* memory) {
    VkResult result = D().Result("vkAllocateMemory");
    if (result != VK_SUCCESS) {
        return result;
    }
    std::uint64_t handle = D().Make("memory", U(device));
    // These bytes are the allocation's storage: MapMemory returns a pointer into them, and buffer
    // copies read and write them through the bound buffer.
    D().Objects()[handle].Bytes.assign(static_cast<std::size_t>(info->allocationSize), 0);
    D().Objects()[handle].MemoryType = info->memoryTypeIndex;
    *memory = H<VkDeviceMemory>(handle);
    return VK_SUCCESS;
}

VKAPI_ATTR void VKAPI_CALL FreeMemory(VkDevice, VkDeviceMemory memory, const VkAllocationCallbacks*) {
    Note("vkFreeMemory");
    // A null handle is only noted, not looked up.
    if (memory != VK_NULL_HANDLE) {
        D().Destroy(U(memory), "vkFreeMemory");
    }
}

VKAPI_ATTR VkResult VKAPI_CALL CreateCommandPool(VkDevice device, const VkCommandPoolCreateInfo* info,
                                                 const VkAllocationCallbacks*, VkCommandPool* pool) {
    VkResult result = D().Result("vkCreateCommandPool");
    if (result != VK_SUCCESS) {
        return result;
    }
    // The pool must allow each buffer to be reset and must use the family chosen at device
    // creation.
    if ((info->flags & VK_COMMAND_POOL_CREATE_RESET_COMMAND_BUFFER_BIT) == 0 ||
        info->queueFamilyIndex != D().ChosenFamily) {
        D().Errors.emplace_back("vkCreateCommandPool: not a resettable pool of the chosen family");
    }
    *pool = H<VkCommandPool>(D().Make("command pool", U(device)));
    return VK_SUCCESS;
}

VKAPI_ATTR void VKAPI_CALL DestroyCommandPool(VkDevice, VkCommandPool pool, const VkAllocationCallbacks*) {
    Note("vkDestroyCommandPool");
    // The pool's command buffers are collected first and erased before the pool is destroyed, so
    // Destroy does not report them as live children.
    std::vector<std::uint64_t> buffers;
    for (const auto& [handle, object] : D().Objects()) {
        if (object.Kind == "command buffer" && object.Parent == U(pool)) {
            buffers.push_back(handle);
        }
    }
    for (std::uint64_t buffer : buffers) {
        D().Objects().erase(buffer);
    }
    D().Destroy(U(pool), "vkDestroyCommandPool");
}

VKAPI_ATTR VkResult VKAPI_CALL ResetCommandPool(VkDevice, VkCommandPool pool, VkCommandPoolResetFlags) {
    VkResult result = D().Result("vkResetCommandPool");
    if (result != VK_SUCCESS) {
        return result;
    }
    // Reset puts every buffer of the pool back to its initial state, neither recording nor
    // executable.
    for (auto& [handle, object] : D().Objects()) {
        if (object.Kind == "command buffer" && object.Parent == U(pool)) {
            object.Recording = false;
            object.Executable = false;
        }
    }
    return VK_SUCCESS;
}

VKAPI_ATTR VkResult VKAPI_CALL AllocateCommandBuffers(VkDevice, const VkCommandBufferAllocateInfo* info,
                                                      VkCommandBuffer* buffers) {
    VkResult result = D().Result("vkAllocateCommandBuffers");
    if (result != VK_SUCCESS) {
        return result;
    }
    for (std::uint32_t i = 0; i < info->commandBufferCount; ++i) {
        // Each buffer is made a child of its pool, which DestroyCommandPool and ResetCommandPool
        // rely on to find it.
        buffers[i] = H<VkCommandBuffer>(D().Make("command buffer", U(info->commandPool)));
    }
    return VK_SUCCESS;
}

VKAPI_ATTR VkResult VKAPI_CALL BeginCommandBuffer(VkCommandBuffer commands, const VkCommandBufferBeginInfo*) {
    VkResult result = D().Result("vkBeginCommandBuffer");
    if (result != VK_SUCCESS) {
        return result;
    }
    if (FakeVulkanDriver::Object* buffer = D().Find(U(commands), "vkBeginCommandBuffer")) {
        // Beginning a buffer that is recording or already executable without a reset in between is
        // a breach.
        if (buffer->Recording || buffer->Executable) {
            D().Errors.emplace_back("vkBeginCommandBuffer: a command buffer that was not reset");
        }
        buffer->Recording = true;
    }
    return VK_SUCCESS;
}

VKAPI_ATTR VkResult VKAPI_CALL EndCommandBuffer(VkCommandBuffer commands) {
    VkResult result = D().Result("vkEndCommandBuffer");
    // The recording check runs before the set result is looked at, so ending a buffer that never
    // began is reported either way. On failure the buffer's state is left unchanged.
    FakeVulkanDriver::Object* buffer = RecordingBuffer(commands, "vkEndCommandBuffer");
    if (result != VK_SUCCESS) {
        return result;
    }
    if (buffer != nullptr) {
        buffer->Recording = false;
        buffer->Executable = true;
    }
    return VK_SUCCESS;
}

VKAPI_ATTR VkResult VKAPI_CALL QueueSubmit(VkQueue, std::uint32_t count, const VkSubmitInfo* submits,
                                           VkFence) {
    VkResult result = D().Result("vkQueueSubmit");
    if (result != VK_SUCCESS) {
        return result;
    }
    // Submission only checks buffer states, since commands took effect when recorded. The fence is
    // left untouched, so only AcquireNextImageKHR or creating a fence signalled can satisfy
    // WaitForFences.
    for (std::uint32_t i = 0; i < count; ++i) {
        for (std::uint32_t j = 0; j < submits[i].commandBufferCount; ++j) {
            FakeVulkanDriver::Object* buffer = D().Find(U(submits[i].pCommandBuffers[j]), "vkQueueSubmit");
            if (buffer != nullptr && (buffer->Recording || !buffer->Executable)) {
                D().Errors.emplace_back("vkQueueSubmit: a command buffer that is not executable");
            }
        }
    }
    return VK_SUCCESS;
}

VKAPI_ATTR void VKAPI_CALL CmdPipelineBarrier(VkCommandBuffer commands, VkPipelineStageFlags,
                                              VkPipelineStageFlags, VkDependencyFlags, std::uint32_t,
                                              const VkMemoryBarrier*, std::uint32_t,
                                              const VkBufferMemoryBarrier*, std::uint32_t imageCount,
                                              const VkImageMemoryBarrier* images) {
    // Commands take effect when recorded: the image's layout changes as soon as the barrier is
    // recorded.
    Note("vkCmdPipelineBarrier");
    RecordingBuffer(commands, "vkCmdPipelineBarrier");
    for (std::uint32_t i = 0; i < imageCount; ++i) {
        FakeVulkanDriver::Object* image = D().Find(U(images[i].image), "vkCmdPipelineBarrier");
        if (image == nullptr) {
            continue;
        }
        // An old layout other than UNDEFINED must match the layout the image is tracked in.
        if (images[i].oldLayout != VK_IMAGE_LAYOUT_UNDEFINED && images[i].oldLayout != image->Layout) {
            D().Errors.push_back("vkCmdPipelineBarrier: from layout " + LayoutName(images[i].oldLayout) +
                                 " but the image is in " + LayoutName(image->Layout));
        }
        if (images[i].oldLayout == VK_IMAGE_LAYOUT_UNDEFINED) {
            // A transition from "undefined" may discard the contents: make that visible.
            std::fill(image->Bytes.begin(), image->Bytes.end(), std::uint8_t{0xCD});
        }
        image->Layout = images[i].newLayout;
    }
}

// Swaps bytes 0 and 2 of every 4-byte pixel; a trailing partial pixel is left alone.
void SwapRedAndBlue(std::vector<std::uint8_t>& bytes) {
    for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) {
        std::swap(bytes[i], bytes[i + 2]);
    }
}

VKAPI_ATTR void VKAPI_CALL CmdBlitImage(VkCommandBuffer commands, VkImage source, VkImageLayout sourceLayout,
                                        VkImage target, VkImageLayout targetLayout, std::uint32_t count,
                                        const VkImageBlit* regions, VkFilter) {
    Note("vkCmdBlitImage");
    RecordingBuffer(commands, "vkCmdBlitImage");
    FakeVulkanDriver::Object* from = D().Find(U(source), "vkCmdBlitImage");
    FakeVulkanDriver::Object* to = D().Find(U(target), "vkCmdBlitImage");
    CheckLayout(from, sourceLayout, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, "vkCmdBlitImage (source)");
    CheckLayout(to, targetLayout, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, "vkCmdBlitImage (target)");
    // Only a single region is simulated. An unknown image or more than one region copies nothing
    // after the layout checks.
    if (from == nullptr || to == nullptr || count != 1) {
        return;
    }
    const VkImageBlit& region = regions[0];
    bool whole = region.srcOffsets[0].x == 0 && region.srcOffsets[0].y == 0 &&
                 region.srcOffsets[1].x == static_cast<std::int32_t>(from->Width) &&
                 region.srcOffsets[1].y == static_cast<std::int32_t>(from->Height) &&
                 region.dstOffsets[0].x == 0 && region.dstOffsets[0].y == 0 &&
                 region.dstOffsets[1].x == static_cast<std::int32_t>(to->Width) &&
                 region.dstOffsets[1].y == static_cast<std::int32_t>(to->Height);
    // Scaled or partial blits are not simulated and count as a breach.
    if (!whole || from->Width != to->Width || from->Height != to->Height) {
        D().Errors.emplace_back("vkCmdBlitImage: not the whole image onto an image of the same size");
        return;
    }
    to->Bytes = from->Bytes;
    // Differing formats are treated as the same channels in the other byte order, so red and blue
    // swap: pixel bytes (10, 20, 30, 40) become (30, 20, 10, 40).
    if (from->Format != to->Format) {
        SwapRedAndBlue(to->Bytes);
    }
}

VKAPI_ATTR VkResult VKAPI_CALL CreateFence(VkDevice device, const VkFenceCreateInfo* info,
                                           const VkAllocationCallbacks*, VkFence* fence) {
    VkResult result = D().Result("vkCreateFence");
    if (result != VK_SUCCESS) {
        return result;
    }
    std::uint64_t handle = D().Make("fence", U(device));
    // A fence created signalled can be waited on at once.
    D().Objects()[handle].Signalled = (info->flags & VK_FENCE_CREATE_SIGNALED_BIT) != 0;
    *fence = H<VkFence>(handle);
    return VK_SUCCESS;
}

VKAPI_ATTR void VKAPI_CALL DestroyFence(VkDevice, VkFence fence, const VkAllocationCallbacks*) {
    Note("vkDestroyFence");
    D().Destroy(U(fence), "vkDestroyFence");
}

VKAPI_ATTR VkResult VKAPI_CALL WaitForFences(VkDevice, std::uint32_t count, const VkFence* fences, VkBool32,
                                             std::uint64_t) {
    VkResult result = D().Result("vkWaitForFences");
    if (result != VK_SUCCESS) {
        return result;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        FakeVulkanDriver::Object* fence = D().Find(U(fences[i]), "vkWaitForFences");
        // Stops at the first unsignalled fence with VK_TIMEOUT, because nothing in the fake could
        // signal it later.
        if (fence != nullptr && !fence->Signalled) {
            D().Errors.emplace_back("vkWaitForFences: nothing signals the fence (this would wait forever)");
            return VK_TIMEOUT;
        }
    }
    return VK_SUCCESS;
}

VKAPI_ATTR VkResult VKAPI_CALL ResetFences(VkDevice, std::uint32_t count, const VkFence* fences) {
    VkResult result = D().Result("vkResetFences");
    if (result != VK_SUCCESS) {
        return result;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        if (FakeVulkanDriver::Object* fence = D().Find(U(fences[i]), "vkResetFences")) {
            fence->Signalled = false;
        }
    }
    return VK_SUCCESS;
}

// ---- what the canvas context resolves for itself ----

VKAPI_ATTR VkResult VKAPI_CALL CreateBuffer(VkDevice device, const VkBufferCreateInfo* info,
                                            const VkAllocationCallbacks*, VkBuffer* buffer) {
    VkResult result = D().Result("vkCreateBuffer");
    if (result != VK_SUCCESS) {
        return result;
    }
    std::uint64_t handle = D().Make("buffer", U(device));
    // The buffer's size is kept in Width, cut to 32 bits, and GetBufferMemoryRequirements reports
    // it back.
    D().Objects()[handle].Width = static_cast<std::uint32_t>(info->size);
    *buffer = H<VkBuffer>(handle);
    return VK_SUCCESS;
}

VKAPI_ATTR void VKAPI_CALL DestroyBuffer(VkDevice, VkBuffer buffer, const VkAllocationCallbacks*) {
    Note("vkDestroyBuffer");
    D().Destroy(U(buffer), "vkDestroyBuffer");
}

VKAPI_ATTR void VKAPI_CALL GetBufferMemoryRequirements(VkDevice, VkBuffer buffer,
                                                       VkMemoryRequirements* needs) {
    Note("vkGetBufferMemoryRequirements");
    FakeVulkanDriver::Object* object = D().Find(U(buffer), "vkGetBufferMemoryRequirements");
    *needs = VkMemoryRequirements{};
    needs->size = object != nullptr ? object->Width : 0;
    needs->alignment = 16;
    // Buffers may use only memory type 1 (bit 0x2), the host-visible one, so their memory can be
    // mapped.
    needs->memoryTypeBits = 0x2;
}

VKAPI_ATTR VkResult VKAPI_CALL BindBufferMemory(VkDevice, VkBuffer buffer, VkDeviceMemory memory,
                                                VkDeviceSize) {
    VkResult result = D().Result("vkBindBufferMemory");
    if (result != VK_SUCCESS) {
        return result;
    }
    if (FakeVulkanDriver::Object* object = D().Find(U(buffer), "vkBindBufferMemory")) {
        object->Memory = U(memory);
    }
    return VK_SUCCESS;
}

VKAPI_ATTR VkResult VKAPI_CALL MapMemory(VkDevice, VkDeviceMemory memory, VkDeviceSize offset, VkDeviceSize,
                                         VkMemoryMapFlags, void** data) {
    VkResult result = D().Result("vkMapMemory");
    if (result != VK_SUCCESS) {
        return result;
    }
    FakeVulkanDriver::Object* object = D().Find(U(memory), "vkMapMemory");
    // Only type 1 maps. The pointer returned points into the allocation's own byte vector at the
    // given offset.
    if (object == nullptr || object->MemoryType != 1) {
        D().Errors.emplace_back("vkMapMemory: memory that is not host-visible");
        return VK_ERROR_MEMORY_MAP_FAILED;
    }
    object->Mapped = true;
    *data = object->Bytes.data() + offset;
    return VK_SUCCESS;
}

VKAPI_ATTR void VKAPI_CALL UnmapMemory(VkDevice, VkDeviceMemory memory) {
    Note("vkUnmapMemory");
    FakeVulkanDriver::Object* object = D().Find(U(memory), "vkUnmapMemory");
    if (object != nullptr && !object->Mapped) {
        D().Errors.emplace_back("vkUnmapMemory: memory that is not mapped");
    }
    if (object != nullptr) {
        object->Mapped = false;
    }
}

// Follows a buffer to the memory bound to it. Gives null when either cannot be found, with each
// miss recorded as an error by Find.
std::vector<std::uint8_t>* BufferBytes(VkBuffer buffer, const char* function) {
    FakeVulkanDriver::Object* object = D().Find(U(buffer), function);
    if (object == nullptr) {
        return nullptr;
    }
    FakeVulkanDriver::Object* memory = D().Find(object->Memory, function);
    return memory != nullptr ? &memory->Bytes : nullptr;
}

VKAPI_ATTR void VKAPI_CALL CmdCopyBufferToImage(VkCommandBuffer commands, VkBuffer buffer, VkImage image,
                                                VkImageLayout layout, std::uint32_t,
                                                const VkBufferImageCopy*) {
    Note("vkCmdCopyBufferToImage");
    RecordingBuffer(commands, "vkCmdCopyBufferToImage");
    FakeVulkanDriver::Object* target = D().Find(U(image), "vkCmdCopyBufferToImage");
    CheckLayout(target, layout, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, "vkCmdCopyBufferToImage");
    std::vector<std::uint8_t>* bytes = BufferBytes(buffer, "vkCmdCopyBufferToImage");
    if (target != nullptr && bytes != nullptr) {
        // Copies bytes in order, up to the smaller of the two sizes. Regions and row pitches are
        // ignored, so this matches only a tightly packed buffer.
        std::copy_n(bytes->begin(), std::min(bytes->size(), target->Bytes.size()), target->Bytes.begin());
    }
}

VKAPI_ATTR void VKAPI_CALL CmdCopyImageToBuffer(VkCommandBuffer commands, VkImage image, VkImageLayout layout,
                                                VkBuffer buffer, std::uint32_t, const VkBufferImageCopy*) {
    Note("vkCmdCopyImageToBuffer");
    RecordingBuffer(commands, "vkCmdCopyImageToBuffer");
    FakeVulkanDriver::Object* source = D().Find(U(image), "vkCmdCopyImageToBuffer");
    CheckLayout(source, layout, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, "vkCmdCopyImageToBuffer");
    std::vector<std::uint8_t>* bytes = BufferBytes(buffer, "vkCmdCopyImageToBuffer");
    if (source != nullptr && bytes != nullptr) {
        // The reverse of the copy above: image bytes go into the buffer's memory, up to the
        // smaller size.
        std::copy_n(source->Bytes.begin(), std::min(bytes->size(), source->Bytes.size()), bytes->begin());
    }
}

// FAKE_ENTRY(X) makes the pair {"vkX", &X} for the table below.
#define FAKE_ENTRY(name) \
    { "vk" #name, reinterpret_cast<PFN_vkVoidFunction>(&name) }

// Built once on first use. Names not in the table resolve to null.
const std::map<std::string, PFN_vkVoidFunction>& EntryPoints() {
    static const std::map<std::string, PFN_vkVoidFunction> entries = {
        FAKE_ENTRY(CreateInstance),
        FAKE_ENTRY(DestroyInstance),
        FAKE_ENTRY(EnumeratePhysicalDevices),
        FAKE_ENTRY(GetPhysicalDeviceProperties),
        FAKE_ENTRY(GetPhysicalDeviceQueueFamilyProperties),
        FAKE_ENTRY(GetPhysicalDeviceMemoryProperties),
        FAKE_ENTRY(EnumerateDeviceExtensionProperties),
        FAKE_ENTRY(GetPhysicalDeviceSurfaceSupportKHR),
        FAKE_ENTRY(GetPhysicalDeviceSurfaceCapabilitiesKHR),
        FAKE_ENTRY(GetPhysicalDeviceSurfaceFormatsKHR),
        FAKE_ENTRY(CreateDevice),
        FAKE_ENTRY(GetDeviceProcAddr),
        FAKE_ENTRY(DestroyDevice),
        FAKE_ENTRY(GetDeviceQueue),
        FAKE_ENTRY(DeviceWaitIdle),
        FAKE_ENTRY(QueueWaitIdle),
        FAKE_ENTRY(CreateSwapchainKHR),
        FAKE_ENTRY(DestroySwapchainKHR),
        FAKE_ENTRY(GetSwapchainImagesKHR),
        FAKE_ENTRY(AcquireNextImageKHR),
        FAKE_ENTRY(QueuePresentKHR),
        FAKE_ENTRY(CreateImage),
        FAKE_ENTRY(DestroyImage),
        FAKE_ENTRY(GetImageMemoryRequirements),
        FAKE_ENTRY(BindImageMemory),
        FAKE_ENTRY(AllocateMemory),
        FAKE_ENTRY(FreeMemory),
        FAKE_ENTRY(CreateCommandPool),
        FAKE_ENTRY(DestroyCommandPool),
        FAKE_ENTRY(ResetCommandPool),
        FAKE_ENTRY(AllocateCommandBuffers),
        FAKE_ENTRY(BeginCommandBuffer),
        FAKE_ENTRY(EndCommandBuffer),
        FAKE_ENTRY(QueueSubmit),
        FAKE_ENTRY(CmdPipelineBarrier),
        FAKE_ENTRY(CmdBlitImage),
        FAKE_ENTRY(CreateFence),
        FAKE_ENTRY(DestroyFence),
        FAKE_ENTRY(WaitForFences),
        FAKE_ENTRY(ResetFences),
        FAKE_ENTRY(CreateBuffer),
        FAKE_ENTRY(DestroyBuffer),
        FAKE_ENTRY(GetBufferMemoryRequirements),
        FAKE_ENTRY(BindBufferMemory),
        FAKE_ENTRY(MapMemory),
        FAKE_ENTRY(UnmapMemory),
        FAKE_ENTRY(CmdCopyBufferToImage),
        FAKE_ENTRY(CmdCopyImageToBuffer),
    };
    return entries;
}

#undef FAKE_ENTRY

VKAPI_ATTR PFN_vkVoidFunction VKAPI_CALL GetInstanceProcAddr(VkInstance, const char* name) {
    // A name a test puts in Missing resolves to null even when the table has it, so any entry
    // point can be made to look unavailable.
    if (D().Missing.count(name) != 0) {
        return nullptr;
    }
    auto entry = EntryPoints().find(name);
    return entry != EntryPoints().end() ? entry->second : nullptr;
}

class FakeLoader final : public VulkanLoader {
public:
    // With LoaderLoads off, loading fails. Only successful loads are counted, while every unload
    // is counted.
    bool LoadLibrary() override {
        if (!D().LoaderLoads) {
            return false;
        }
        ++D().LibraryLoads;
        return true;
    }
    void UnloadLibrary() noexcept override { ++D().LibraryUnloads; }
    // Hands out the fake resolver as the loader's entry point.
    PFN_vkGetInstanceProcAddr GetInstanceProcAddr() override { return &Testing::GetInstanceProcAddr; }
    bool GetInstanceExtensions(std::vector<std::string>& names) override {
        names = D().InstanceExtensions;
        return true;
    }
    // Fails when SurfaceCreates is off or there is no window. The surface is a child of the
    // instance, so destroying the instance first is reported.
    bool CreateSurface(Sdl::Window* window, VkInstance instance, VkSurfaceKHR& surface) override {
        if (!D().SurfaceCreates || window == nullptr) {
            return false;
        }
        surface = H<VkSurfaceKHR>(D().Make("surface", U(instance)));
        return true;
    }
    void DestroySurface(VkInstance, VkSurfaceKHR surface) noexcept override {
        Note("vkDestroySurfaceKHR");
        D().Destroy(U(surface), "vkDestroySurfaceKHR");
    }
    std::string LastError() const override { return "The fake loader refused."; }
};

}  // namespace

// Throws if another driver is alive, since every entry point shares the one global. The defaults
// describe a surface needing at least 2 images with no upper limit (maxImageCount 0), an 800 x 600
// current extent, the identity transform and opaque alpha, usable as a colour attachment and as a
// transfer source and target.
FakeVulkanDriver::FakeVulkanDriver() {
    if (current != nullptr) {
        throw std::logic_error("one fake Vulkan driver at a time");
    }
    current = this;
    Surface.minImageCount = 2;
    Surface.maxImageCount = 0;
    Surface.currentExtent = {800, 600};
    Surface.minImageExtent = {1, 1};
    Surface.maxImageExtent = {16384, 16384};
    Surface.maxImageArrayLayers = 1;
    Surface.supportedTransforms = VK_SURFACE_TRANSFORM_IDENTITY_BIT_KHR;
    Surface.currentTransform = VK_SURFACE_TRANSFORM_IDENTITY_BIT_KHR;
    Surface.supportedCompositeAlpha = VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR;
    Surface.supportedUsageFlags = VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT | VK_IMAGE_USAGE_TRANSFER_DST_BIT |
                                  VK_IMAGE_USAGE_TRANSFER_SRC_BIT;
}

FakeVulkanDriver::~FakeVulkanDriver() {
    current = nullptr;
}

FakeVulkanDriver& FakeVulkanDriver::Current() {
    if (current == nullptr) {
        throw std::logic_error("no fake Vulkan driver");
    }
    return *current;
}

// Makes call number occurrence of function, counted from 1, return result; other calls still
// succeed. SetResult("vkQueuePresentKHR", VK_ERROR_OUT_OF_DATE_KHR, 2) fails only the second
// present.
void FakeVulkanDriver::SetResult(const std::string& function, VkResult result, int occurrence) {
    results_[function][occurrence] = result;
}

// Clears the records, set results, call counts and every object so a test can start over.
// Adapters, formats and the other settings stay. next_ is left as it is, so later handles differ
// from earlier ones.
void FakeVulkanDriver::ResetRecords() {
    Calls.clear();
    ResultCalls.clear();
    Errors.clear();
    Destroyed.clear();
    LibraryLoads = 0;
    LibraryUnloads = 0;
    Presents = 0;
    PresentedPixels.clear();
    results_.clear();
    counts_.clear();
    objects_.clear();
}

// A new loader on each call, all acting on the current driver's state.
std::shared_ptr<VulkanLoader> FakeVulkanDriver::Loader() {
    return std::make_shared<FakeLoader>();
}

// Counts only calls that go through Result; functions that only Note appear in Calls but not here.
int FakeVulkanDriver::CallCount(const std::string& function) const {
    auto count = counts_.find(function);
    return count != counts_.end() ? count->second : 0;
}

VkResult FakeVulkanDriver::Result(const char* function) {
    Calls.emplace_back(function);
    ResultCalls.emplace_back(function);
    // Numbers each function's calls from 1, matching the occurrence given to SetResult.
    int call = ++counts_[function];
    auto results = results_.find(function);
    if (results != results_.end()) {
        auto result = results->second.find(call);
        if (result != results->second.end()) {
            return result->second;
        }
    }
    return VK_SUCCESS;
}

// Handles rise by 0x10 from next_. The parent handle lets Destroy notice objects left alive under
// one being destroyed.
std::uint64_t FakeVulkanDriver::Make(const std::string& kind, std::uint64_t parent) {
    std::uint64_t handle = next_;
    next_ += 0x10;
    Object object;
    object.Kind = kind;
    object.Parent = parent;
    objects_.emplace(handle, std::move(object));
    return handle;
}

// An unknown handle is recorded as an error and gives null, so callers go on without throwing.
FakeVulkanDriver::Object* FakeVulkanDriver::Find(std::uint64_t handle, const char* function) {
    auto object = objects_.find(handle);
    if (object == objects_.end()) {
        Errors.push_back(std::string(function) + ": a handle that does not exist");
        return nullptr;
    }
    return &object->second;
}

void FakeVulkanDriver::Destroy(std::uint64_t handle, const char* function) {
    auto object = objects_.find(handle);
    if (object == objects_.end()) {
        Errors.push_back(std::string(function) + ": destroys a handle that does not exist");
        return;
    }
    // Each remaining child is reported by kind but left in the map. The handle itself is still
    // erased and its kind appended to Destroyed.
    for (const auto& [child, childObject] : objects_) {
        if (childObject.Parent == handle) {
            Errors.push_back(std::string(function) + ": destroyed before its " + childObject.Kind);
        }
    }
    Destroyed.push_back(object->second.Kind);
    objects_.erase(object);
}

}  // namespace Velvane::Desktop::Platform::Graphics::Testing
