#include "desktop/platform/graphics/NativeRelease.h"

#include <memory>
#include <utility>

namespace Velvane::Desktop::Platform::Graphics {

NativeRelease::NativeRelease(std::function<void()> action)
    : action_(action ? new std::function<void()>(std::move(action)) : nullptr) {}

NativeRelease::~NativeRelease() {
    // Only the heap copy of an action that never ran goes; the action itself does not run.
    delete action_.exchange(nullptr);
}

void NativeRelease::Dispose() {
    std::unique_ptr<std::function<void()>> action(action_.exchange(nullptr));
    if (action) {
        (*action)();
    }
}

}  // namespace Velvane::Desktop::Platform::Graphics
