/*
 * Implements the primitive node's drawing hook: it submits the pending sprite batch, builds a draw
 * state from the node's texture and opacity, publishes it with the node-to-clip matrix through
 * PrimitivesDrawing, then runs the subclass's DrawPrimitives.
 */
#include "engine/visual/primitives/PrimitivesNode.h"

#include "engine/visual/BatchSelector.h"
#include "engine/visual/MatrixCache.h"
#include "engine/visual/primitives/PrimitivesDrawing.h"

namespace Pelmora2D::Visual {

void PrimitivesNode::Draw(const VisualState& state) {
    BatchSelector* drawer = Drawer();
    if (drawer == nullptr) {
        return;
    }
    const Matrix4x4& screen = MatrixCache::GetScreenMatrix(drawer->ScreenSize());
    drawer->EndDraw();
    // The local shared_ptr holds the texture while DrawPrimitives works with its raw pointer.
    std::shared_ptr<Graphics::ITexture> texture = Texture();
    Graphics::DrawState drawState;
    drawState.Texture = texture.get();
    drawState.Blend = Graphics::BlendMode::NonPremultiplied;
    drawState.Sampler = Graphics::SamplerMode::LinearWrap;
    drawState.Mode = Graphics::ColorMode::Primitive;
    drawState.Opacity = state.Opacity;
    PrimitivesDrawing::Set(state.Matrix * screen, drawState, &drawer->Renderer());
    DrawPrimitives(texture.get());
}

}  // namespace Pelmora2D::Visual
