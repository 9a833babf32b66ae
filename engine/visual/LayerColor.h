#pragma once

#include <memory>

#include "engine/graphics/Color.h"
#include "engine/visual/Quad.h"
#include "engine/visual/SpriteBatchNode.h"
#include "engine/visual/TextureNodeData.h"

namespace Pelmora2D::Visual {

// A solid layer over the whole screen (transition and dimming overlays): one quad cut from the
// sprite data's picture (normally a white pixel) and tinted by the node's colour and opacity. The
// corners are screen design units from (-10, -10) to (width + 10, height + 10): they do not pass
// through the node's world matrix, so the layer covers the screen wherever its node is.
class LayerColor : public SpriteBatchNode {
public:
    LayerColor(Graphics::Color color, std::shared_ptr<SpriteData> data);

    Visual::Quad& Quad() noexcept { return quad_; }
    const Visual::Quad& Quad() const noexcept { return quad_; }
    const std::shared_ptr<SpriteData>& Data() const noexcept { return data_; }

    // Colour, texture coordinates of the data's rectangle and the screen-covering corners (from
    // the root's screen size; the corners stay as they were off a root).
    void RefreshQuad();
    // Takes the sprite data again by name (after the content manager disposed its texture).
    void ReloadData();

    // A disposed texture is reloaded first.
    void Draw(const VisualState& state) override;
    void DrawSprite(const VisualState& state, Graphics::Color color) override;

protected:
    void Initialize() override;
    void OnAddedToStage() override;

private:
    Visual::Quad quad_;
    std::shared_ptr<SpriteData> data_;
    Graphics::Color initialColor_;  // given at construction, set in Initialize
};

}  // namespace Pelmora2D::Visual
