#pragma once

#include <array>
#include <memory>

#include "engine/graphics/Vertex.h"
#include "engine/util/Vector.h"
#include "engine/visual/primitives/PrimitivesNode.h"

namespace Pelmora2D::Visual {
class Sprite;
}

namespace Velvane::Gameplay {

class BaloonTail;

// Draws the balloon's string: a black band that narrows from 24 pixels at the balloon to nothing at
// the middle body and widens to 6 pixels at the end, with a one-pixel outline and the end's knot.
// Pixels, relative to the top body; the owner keeps the sprite upright.
class BaloonTailSprite : public Pelmora2D::Visual::PrimitivesNode {
public:
    static constexpr int Segments = 32;
    static constexpr int FillVertexCount = 2 * (Segments + 1);  // 66
    static constexpr int OutlinePointCount = 2 * (Segments + 1);  // 66
    static constexpr int OutlineVertexCount = 4 * (OutlinePointCount + 1);  // 268
    static constexpr float TopWidth = 24;
    static constexpr float EndWidth = 6;

    explicit BaloonTailSprite(const BaloonTail& tail);

    void Update(float dt) override;
    // The outline strip: for each outline point (the first repeated at the end) the point pushed
    // out along its incoming edge's normal, the point, the point pushed out along its outgoing
    // edge's normal, the point; where the corner allows, both normals become the mitre.
    void UpdateStroke();
    // The outward unit normal of an edge of an outline of the given signed area (twice the area);
    // (0, 0) for an edge shorter than 0.001.
    static Pelmora2D::Vector2 Normal(Pelmora2D::Vector2 v, float area) noexcept;

    const std::array<Pelmora2D::Graphics::Vertex, FillVertexCount>& Fill() const noexcept { return fill_; }
    const std::array<Pelmora2D::Vector2, OutlinePointCount>& Outline() const noexcept { return outline_; }
    std::array<Pelmora2D::Vector2, OutlinePointCount>& Outline() noexcept { return outline_; }
    const std::array<Pelmora2D::Graphics::Vertex, OutlineVertexCount>& OutlineStrip() const noexcept {
        return outlineStrip_;
    }
    const std::shared_ptr<Pelmora2D::Visual::Sprite>& EndSprite() const noexcept { return endSprite_; }

protected:
    void Initialize() override;
    void DrawPrimitives(Pelmora2D::Graphics::ITexture* texture) override;

private:
    const BaloonTail& tail_;
    std::shared_ptr<Pelmora2D::Visual::Sprite> endSprite_;
    std::array<Pelmora2D::Graphics::Vertex, FillVertexCount> fill_{};
    std::array<Pelmora2D::Vector2, OutlinePointCount> outline_{};
    std::array<Pelmora2D::Graphics::Vertex, OutlineVertexCount> outlineStrip_{};
};

}  // namespace Velvane::Gameplay
