/*
 * Draws a textured node through the shared batch selector. The world colour and opacity are packed
 * first, then BeginDraw announces the texture and modes, and only after that does the subclass's
 * DrawSprite append quads.
 */
#include "engine/visual/SpriteBatchNode.h"

#include "engine/core/Pelmora2DGame.h"
#include "engine/util/ColorExtensions.h"
#include "engine/visual/BatchSelector.h"

namespace Pelmora2D::Visual {

SpriteBatchNode::SpriteBatchNode() : SpriteBatchNode(nullptr) {}

SpriteBatchNode::SpriteBatchNode(std::shared_ptr<Graphics::ITexture> texture)
    : texture_(std::move(texture)),
      blendMode_(Pelmora2DGame::DefaultBlendMode()),
      samplerMode_(Pelmora2DGame::DefaultSamplerMode()) {}

void SpriteBatchNode::Draw(const VisualState& state) {
    if (Drawer() == nullptr) {
        // A node that is not under a root has no drawer and draws nothing.
        return;
    }
    Graphics::Color color = Util::Extensions::ColorExtensions::ChangeAlpha(state.Color, state.Opacity);
    // Opening the run first ensures the quads land in a run with this node's texture and modes.
    BeginDraw(state);
    DrawSprite(state, color);
}

void SpriteBatchNode::BeginDraw(const VisualState& /*state*/) {
    Drawer()->BeginBatch(texture_.get(), blendMode_, samplerMode_);
}

}  // namespace Pelmora2D::Visual
