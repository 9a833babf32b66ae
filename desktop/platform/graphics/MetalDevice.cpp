/*
 * Every entry point checks the thread, then refuses: start and frame acquisition as unsupported
 * here, presentation as having nothing to present.
 */
#include "desktop/platform/graphics/MetalDevice.h"

#include <utility>

#include "engine/util/Exceptions.h"

namespace Velvane::Desktop::Platform::Graphics {

MetalDevice::MetalDevice(FaultHook fault) : SdlGraphicsDevice(std::move(fault)) {}

MetalDevice::~MetalDevice() {
    // Releases without throwing, whatever thread it runs on.
    DisposeQuietly();
}

void MetalDevice::Initialize() {
    CheckThread();
    throw Pelmora2D::PlatformNotSupportedException(NotSupportedMessage);
}

bool MetalDevice::AcquireFrame() {
    CheckThread();
    throw Pelmora2D::PlatformNotSupportedException(NotSupportedMessage);
}

void MetalDevice::Present() {
    CheckThread();
    throw Pelmora2D::InvalidOperationException("No Metal drawable to present.");
}

}  // namespace Velvane::Desktop::Platform::Graphics
