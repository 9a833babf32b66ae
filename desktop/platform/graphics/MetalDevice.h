#pragma once

#include "desktop/platform/graphics/SdlGraphicsDevice.h"

namespace Velvane::Desktop::Platform::Graphics {

// The Metal presentation device as far as it exists off macOS: it takes its place among the kinds
// (a forced --renderer metal tries it, the blame marker may name it), but it cannot start here.
// Its drawing path needs the macOS object runtime, which this build does not have.
class MetalDevice final : public SdlGraphicsDevice {
public:
    static constexpr const char* NotSupportedMessage = "Metal requires macOS.";

    explicit MetalDevice(FaultHook fault);
    ~MetalDevice() override;

    GraphicsBackendKind Kind() const override { return GraphicsBackendKind::Metal; }
    // After the main-thread check: PlatformNotSupportedException "Metal requires macOS.". No window
    // is made.
    void Initialize() override;
    // Never reached after the refused start; the same refusal.
    bool AcquireFrame() override;
    // There is never a drawable: InvalidOperationException "No Metal drawable to present.".
    void Present() override;
};

}  // namespace Velvane::Desktop::Platform::Graphics
