#pragma once

#include "engine/util/Exceptions.h"

namespace Velvane::Desktop::Platform::Graphics {

// The presentation device can no longer be used and must be replaced (the frame's context was
// abandoned, a swap or present failed, or a loss was injected). The runner catches exactly this
// kind around drawing a frame.
class GraphicsDeviceLostException : public Pelmora2D::Exception {
public:
    using Exception::Exception;
    std::string_view TypeName() const noexcept override { return "GraphicsDeviceLostException"; }
};

}  // namespace Velvane::Desktop::Platform::Graphics
