#pragma once

#include "engine/util/Exceptions.h"

namespace Velvane::Desktop::Platform::Graphics {

// Drawing on this device is over: its context was abandoned, a swap or present failed, or a test
// injected the loss. A new device has to take its place. The runner catches exactly this
// kind around drawing a frame.
class GraphicsDeviceLostException : public Pelmora2D::Exception {
public:
    using Exception::Exception;
    std::string_view TypeName() const noexcept override { return "GraphicsDeviceLostException"; }
};

}  // namespace Velvane::Desktop::Platform::Graphics
