#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "desktop/platform/graphics/SdlGraphicsDevice.h"

namespace Velvane::Desktop::Platform::Graphics::Testing {

// A device without SDL: its window and context are only names in a shared journal, so tests can see
// what was made and released, and in which order. Its frame is a raster surface of FrameWidth x
// FrameHeight; a GPU context can be simulated that loses every drawing or reports itself abandoned.
class FakeDevice final : public SdlGraphicsDevice {
public:
    enum class Gpu { None, ErasesDrawing, Abandoned };

    FakeDevice(GraphicsBackendKind kind, std::vector<std::string>& journal, Gpu gpu = Gpu::None);
    ~FakeDevice() override;

    GraphicsBackendKind Kind() const override { return kind_; }
    void Initialize() override {}
    // False while NothingToDrawInto is set; else makes the frame surface when there is none.
    bool AcquireFrame() override;
    void Present() override { ++presents_; }

    // Records "<kind> made <what>" now and "<kind> released <what>" when the lifetime lets it go.
    void Acquire(const std::string& what, bool failOnRelease = false);

    int FrameWidth = 64;
    int FrameHeight = 48;
    bool NothingToDrawInto = false;
    int Presents() const noexcept { return presents_; }

private:
    class FakeGpu;

    GraphicsBackendKind kind_;
    std::vector<std::string>* journal_;
    std::unique_ptr<FakeGpu> gpu_;
    int presents_ = 0;
};

}  // namespace Velvane::Desktop::Platform::Graphics::Testing
