#pragma once

#include <exception>
#include <string>
#include <vector>

#include "desktop/platform/graphics/GraphicsBackendKind.h"
#include "engine/util/Exceptions.h"

namespace Velvane::Desktop::Platform::Graphics {

// No candidate replaced a lost device: "No renderer replaced the lost device (tried <kinds joined by
// ", ">).". Keeps the kinds tried, in order, and the failure behind it (the selection's aggregate of
// every candidate's failure).
class GraphicsRecoveryFailedException : public Pelmora2D::Exception {
public:
    GraphicsRecoveryFailedException(std::vector<GraphicsBackendKind> tried, std::exception_ptr inner);
    std::string_view TypeName() const noexcept override { return "GraphicsRecoveryFailedException"; }

    const std::vector<GraphicsBackendKind>& Tried() const noexcept { return tried_; }
    const std::exception_ptr& Inner() const noexcept { return inner_; }

private:
    std::vector<GraphicsBackendKind> tried_;
    std::exception_ptr inner_;
};

}  // namespace Velvane::Desktop::Platform::Graphics
