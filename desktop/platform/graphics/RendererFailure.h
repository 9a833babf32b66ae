#pragma once

#include <exception>
#include <string>

#include "desktop/platform/graphics/GraphicsBackendKind.h"

namespace Velvane::Desktop::Platform::Graphics {

// One candidate passed over during a selection, with the failure that rejected it.
struct RendererFailure {
    GraphicsBackendKind Kind = GraphicsBackendKind::Vulkan;
    std::exception_ptr Failure;

    // The failure's message ("Unknown failure." for a payload that is no std::exception).
    std::string Message() const;

    friend bool operator==(const RendererFailure&, const RendererFailure&) = default;
};

}  // namespace Velvane::Desktop::Platform::Graphics
