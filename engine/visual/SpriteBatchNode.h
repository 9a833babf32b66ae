#pragma once

#include <memory>

#include "engine/graphics/BlendMode.h"
#include "engine/graphics/IRenderer.h"
#include "engine/graphics/SamplerMode.h"
#include "engine/visual/Node.h"

namespace Pelmora2D::Visual {

// A node drawn through the shared batch selector: a texture (may be none), the factor from texture
// pixels to node units, and the blend and sampler modes of its run (the game's defaults at first).
class SpriteBatchNode : public Node {
public:
    SpriteBatchNode();
    explicit SpriteBatchNode(std::shared_ptr<Graphics::ITexture> texture);

    const std::shared_ptr<Graphics::ITexture>& Texture() const noexcept { return texture_; }
    void SetTexture(std::shared_ptr<Graphics::ITexture> texture) { texture_ = std::move(texture); }
    float TextureScale() const noexcept { return textureScale_; }
    void SetTextureScale(float value) noexcept { textureScale_ = value; }
    Graphics::BlendMode BlendMode() const noexcept { return blendMode_; }
    void SetBlendMode(Graphics::BlendMode value) noexcept { blendMode_ = value; }
    Graphics::SamplerMode SamplerMode() const noexcept { return samplerMode_; }
    void SetSamplerMode(Graphics::SamplerMode value) noexcept { samplerMode_ = value; }

    // Packs the world colour with the world opacity as alpha (the low byte of trunc(opacity * 255):
    // 0.5 gives 127), opens or continues the batch (BeginDraw), then DrawSprite. Nothing off a
    // drawer (a node not under a RootNode).
    void Draw(const VisualState& state) override;

    // Appends the node's quads with the packed colour.
    virtual void DrawSprite(const VisualState& state, Graphics::Color color) = 0;
    // Tells the drawer the texture and modes of the coming quads.
    virtual void BeginDraw(const VisualState& state);

private:
    std::shared_ptr<Graphics::ITexture> texture_;
    float textureScale_ = 1;
    Graphics::BlendMode blendMode_;
    Graphics::SamplerMode samplerMode_;
};

}  // namespace Pelmora2D::Visual
