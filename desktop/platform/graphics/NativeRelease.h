#pragma once

#include <atomic>
#include <functional>

#include "desktop/platform/graphics/IDisposable.h"

namespace Velvane::Desktop::Platform::Graphics {

// One release action (destroy a window, a context, a texture) as something a lifetime can own. The
// action is taken out with an atomic exchange before it runs, so it runs at most once however often
// and from wherever the wrapper is disposed. Destroying the wrapper without disposing it releases
// nothing: the owner decides when native resources go.
class NativeRelease final : public IDisposable {
public:
    explicit NativeRelease(std::function<void()> action);
    ~NativeRelease() override;
    NativeRelease(const NativeRelease&) = delete;
    NativeRelease& operator=(const NativeRelease&) = delete;

    void Dispose() override;
    // The action has run or is running.
    bool Released() const noexcept { return action_.load() == nullptr; }

private:
    std::atomic<std::function<void()>*> action_;
};

}  // namespace Velvane::Desktop::Platform::Graphics
