#pragma once

#include <array>
#include <memory>

#include "engine/graphics/Vertex.h"
#include "engine/visual/Node.h"

namespace Pelmora2D::Visual {

class Sprite;

// A node that draws itself and everything below it through a sprite used as an alpha mask:
// what the subtree draws is kept in proportion to the mask texture's alpha over the mask sprite's
// quad. This node never draws the mask sprite itself; it only borrows the sprite's quad, as that
// sprite's latest transform pass placed it. Without a mask the node draws like a plain node.
class AlphaMaskedNode : public Node {
public:
    const std::shared_ptr<Sprite>& Mask() const noexcept { return mask_; }
    // The mask sprite must use the engine's plain Quad.
    void SetMask(std::shared_ptr<Sprite> mask) { mask_ = std::move(mask); }

    // Submits the sprites before, opens the mask, draws the subtree, then, also when that fails,
    // submits the subtree's last run and closes the mask.
    void DrawWithChildren() override;

private:
    std::array<Graphics::Vertex, 4> maskQuad_{};
    std::shared_ptr<Sprite> mask_;
};

}  // namespace Pelmora2D::Visual
