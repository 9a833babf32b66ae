/*
 * Draws a node's subtree through a mask sprite's quad. The sprite batch is flushed, the renderer's
 * alpha mask is opened over that quad's vertices and the mask texture, then the subtree is drawn
 * and flushed. The mask is closed on both the normal path and the failing path.
 */
#include "engine/visual/AlphaMaskedNode.h"

#include "engine/util/Exceptions.h"
#include "engine/visual/BatchSelector.h"
#include "engine/visual/MatrixCache.h"
#include "engine/visual/Quad.h"
#include "engine/visual/Sprite.h"

namespace Pelmora2D::Visual {

void AlphaMaskedNode::DrawWithChildren() {
    BatchSelector* drawer = Drawer();
    // Without a mask or a drawer there is nothing to mask into, so drawing falls back to the plain
    // node.
    if (!mask_ || drawer == nullptr) {
        Node::DrawWithChildren();
        return;
    }
    const auto* quad = dynamic_cast<const Visual::Quad*>(&mask_->Quad());
    if (quad == nullptr) {
        throw InvalidCastException("An alpha mask needs a sprite with a plain quad.");
    }
    maskQuad_ = quad->Vertices();
    // Runs queued before the mask must reach the renderer unmasked, so they are submitted before
    // the mask opens.
    drawer->EndDraw();
    Graphics::IRenderer& renderer = drawer->Renderer();
    renderer.BeginAlphaMask(maskQuad_, mask_->Texture().get(), MatrixCache::GetScreenMatrix(drawer->ScreenSize()));
    try {
        Node::DrawWithChildren();
    } catch (...) {
        // The mask is closed whatever happens; the drawing's own failure is the one reported.
        try {
            drawer->EndDraw();
        } catch (...) {
        }
        renderer.EndAlphaMask();
        throw;
    }
    try {
        drawer->EndDraw();
    } catch (...) {
        renderer.EndAlphaMask();
        throw;
    }
    renderer.EndAlphaMask();
}

}  // namespace Pelmora2D::Visual
