#pragma once

#include <memory>
#include <vector>

#include "engine/graphics/Vertex.h"
#include "engine/visual/primitives/PrimitivesNode.h"
#include "gameplay/ground/PlasticinePartHighlite.h"

namespace Velvane::Gameplay {

class PlasticineItem;
class PlasticineWideBorder;

// The light strips of a ground, one per part, drawn over the surface band as one triangle strip of
// as many vertices as the band's gradient strip, in the same layout: the even vertices follow the
// band's top, the odd ones reach down to the light points of lit parts (an unlit part gives its
// strip no width). Each strip also recolours the band's soft top edge with the light. The ground
// runs Update once per frame after the parts wrote the band; the node tree leaves it alone.
class PlasticineHighliteBorder final : public Pelmora2D::Visual::PrimitivesNode {
public:
    // One strip per part of the ring from first, linked to its part.
    PlasticineHighliteBorder(PlasticineItem& first, PlasticineWideBorder& wideBorder);

    // Moves the strips of the parts that moved and recolours those that need it.
    void Update(float dt) override;

    PlasticineWideBorder& WideBorder() const noexcept { return wideBorder_; }
    const std::vector<std::unique_ptr<PlasticinePartHighlite>>& Highlites() const noexcept {
        return highlites_;
    }
    std::vector<Pelmora2D::Graphics::Vertex>& Vertices() noexcept { return vertices_; }
    const std::vector<Pelmora2D::Graphics::Vertex>& Vertices() const noexcept { return vertices_; }

protected:
    void Initialize() override;
    void DrawPrimitives(Pelmora2D::Graphics::ITexture* texture) override;

private:
    PlasticineWideBorder& wideBorder_;
    std::vector<std::unique_ptr<PlasticinePartHighlite>> highlites_;
    std::vector<Pelmora2D::Graphics::Vertex> vertices_;
};

}  // namespace Velvane::Gameplay
