/*
 * Implements the fake device. An optional FakeGpu is set as the device's GPU context. The raster
 * frame is made on the first AcquireFrame. Acquire journals a making and hands the matching
 * release to the device's lifetime, so the release is journaled when the lifetime runs it.
 */
#include "tests/desktop/platform/graphics/FakeDevice.h"

#include <memory>

#include "canvas/Canvas.h"
#include "canvas/Surface.h"
#include "desktop/platform/graphics/NativeRelease.h"
#include "engine/util/Exceptions.h"

namespace Velvane::Desktop::Platform::Graphics::Testing {

// On flush, the ErasesDrawing behaviour clears any current frame to black. IsAbandoned is true
// only for the Abandoned behaviour.
class FakeDevice::FakeGpu final : public GpuContext {
public:
    FakeGpu(FakeDevice& device, Gpu behaviour) : device_(&device), behaviour_(behaviour) {}
    void FlushAndSubmit() override {
        if (behaviour_ == Gpu::ErasesDrawing && device_->FrameSurface() != nullptr) {
            device_->FrameSurface()->GetCanvas()->Clear(Gfx::kColorBlack);
        }
    }
    bool IsAbandoned() const override { return behaviour_ == Gpu::Abandoned; }

private:
    FakeDevice* device_;
    Gpu behaviour_;
};

FakeDevice::FakeDevice(GraphicsBackendKind kind, std::vector<std::string>& journal, Gpu gpu)
    : SdlGraphicsDevice([](std::string_view) {}), kind_(kind), journal_(&journal) {
    // With Gpu::None no context is set, so the device works as a raster-only one.
    if (gpu != Gpu::None) {
        gpu_ = std::make_unique<FakeGpu>(*this, gpu);
        SetGpuContext(gpu_.get());
    }
}

FakeDevice::~FakeDevice() {
    DisposeQuietly();
}

bool FakeDevice::AcquireFrame() {
    CheckThread();
    if (NothingToDrawInto) {
        return false;
    }
    if (FrameSurface() == nullptr) {
        // Made only when no surface exists, at the FrameWidth and FrameHeight of that moment;
        // later changes to those fields do not resize it.
        SetRasterSurface(Gfx::Surface::MakeRaster(FrameWidth, FrameHeight));
        SetFrameSize(FrameWidth, FrameHeight);
    }
    return true;
}

void FakeDevice::Acquire(const std::string& what, bool failOnRelease) {
    std::string name = ToString(kind_) + " ";
    journal_->push_back(name + "made " + what);
    // The release copies the journal pointer, name and what rather than this, so it can run after
    // the device is gone. The journal itself must still be alive.
    std::vector<std::string>* journal = journal_;
    Lifetime().Own(std::make_unique<NativeRelease>([journal, name, what, failOnRelease] {
        journal->push_back(name + "released " + what);
        if (failOnRelease) {
            throw Pelmora2D::InvalidOperationException("could not release " + what);
        }
    }));
}

}  // namespace Velvane::Desktop::Platform::Graphics::Testing
