#pragma once

#include <memory>

#include "engine/graphics/IRenderer.h"
#include "engine/visual/Node.h"

namespace Pelmora2D::Visual {

// A node that builds its own triangles every frame and sends them to the renderer directly (bands,
// rings, fans, gradient strips). Its vertex positions are in node units and its vertex colours
// straight; the renderer multiplies them by the world opacity.
class PrimitivesNode : public Node {
public:
    virtual std::shared_ptr<Graphics::ITexture> Texture() const { return texture_; }
    void SetTexture(std::shared_ptr<Graphics::ITexture> texture) { texture_ = std::move(texture); }

    // Submits the sprites drawn before, publishes world x screen matrix and the draw state
    // (texture, NonPremultiplied, LinearWrap, Primitive colours, world opacity), then runs
    // DrawPrimitives. Nothing off a drawer (a node not under a RootNode).
    void Draw(const VisualState& state) override;

protected:
    // Builds or refreshes the vertex arrays and draws them with GraphUtil::DrawTriangleList or
    // DrawTriangleStrip.
    virtual void DrawPrimitives(Graphics::ITexture* texture) = 0;

private:
    std::shared_ptr<Graphics::ITexture> texture_;
};

}  // namespace Pelmora2D::Visual
