#pragma once

#include <memory>
#include <vector>

#include "desktop/platform/graphics/CandidateLifetime.h"
#include "desktop/platform/graphics/GraphicsBackendKind.h"
#include "desktop/platform/graphics/RendererFailure.h"
#include "desktop/platform/graphics/SdlGraphicsDevice.h"

namespace Velvane::Desktop::Platform::Graphics {

// The outcome of a successful selection: the chosen device (initialised and validated) inside the
// lifetime that owns it, its kind, and every earlier candidate that failed, first failure first.
// Disposing the selection releases the device with its window.
class GraphicsSelection {
public:
    GraphicsSelection(std::unique_ptr<CandidateLifetime> lifetime, SdlGraphicsDevice& device,
                      std::vector<RendererFailure> rejected, GraphicsBackendKind kind)
        : lifetime_(std::move(lifetime)), device_(&device), rejected_(std::move(rejected)), kind_(kind) {}

    CandidateLifetime& Lifetime() const noexcept { return *lifetime_; }
    SdlGraphicsDevice& Device() const noexcept { return *device_; }
    const std::vector<RendererFailure>& Rejected() const noexcept { return rejected_; }
    GraphicsBackendKind Kind() const noexcept { return kind_; }

    // Releases the device and everything it owned (AggregateException when a release failed).
    void Dispose() { lifetime_->Dispose(); }

private:
    std::unique_ptr<CandidateLifetime> lifetime_;
    SdlGraphicsDevice* device_;
    std::vector<RendererFailure> rejected_;
    GraphicsBackendKind kind_;
};

}  // namespace Velvane::Desktop::Platform::Graphics
