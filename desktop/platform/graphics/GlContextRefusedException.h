#pragma once

#include "engine/util/Exceptions.h"

namespace Velvane::Desktop::Platform::Graphics {

// SDL refused the OpenGL context of the asked version, or the window for it. Only the ANGLE start
// tries again (as OpenGL ES 2.0) after it; anywhere else it is an ordinary start-up failure.
class GlContextRefusedException : public Pelmora2D::InvalidOperationException {
public:
    using InvalidOperationException::InvalidOperationException;
    std::string_view TypeName() const noexcept override { return "GlContextRefusedException"; }
};

}  // namespace Velvane::Desktop::Platform::Graphics
