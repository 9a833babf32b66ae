#pragma once

#include "engine/graphics/IRenderer.h"
#include "engine/util/Matrix4x4.h"

namespace Pelmora2D::Visual {

// What a primitive node draws under during its drawing hook, published by PrimitivesNode::Draw
// and read by the GraphUtil drawing operations: the matrix from node units to clip space, the
// draw state, and the renderer. Game thread only.
class PrimitivesDrawing {
public:
    PrimitivesDrawing() = delete;

    static Matrix4x4 CurrentMatrix() noexcept { return matrix_; }
    static Graphics::DrawState CurrentState() noexcept { return state_; }
    // Null outside a primitive node's drawing.
    static Graphics::IRenderer* CurrentRenderer() noexcept { return renderer_; }

    static void Set(const Matrix4x4& matrix, const Graphics::DrawState& state, Graphics::IRenderer* renderer) noexcept {
        matrix_ = matrix;
        state_ = state;
        renderer_ = renderer;
    }

private:
    static inline Matrix4x4 matrix_;
    static inline Graphics::DrawState state_;
    static inline Graphics::IRenderer* renderer_ = nullptr;
};

}  // namespace Pelmora2D::Visual
