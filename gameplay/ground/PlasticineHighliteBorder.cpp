/*
 * Builds one light strip per part by walking the ring once from the first item, and links each
 * strip back to its part. The shared vertex array is sized like the wide border's gradient strip.
 * Update runs in two passes: it moves the strips that need it, then it gives every strip a chance
 * to recolour.
 */
#include "gameplay/ground/PlasticineHighliteBorder.h"

#include "engine/visual/primitives/GraphUtil.h"
#include "gameplay/ground/PlasticineItem.h"
#include "gameplay/ground/PlasticinePartBodyClip.h"
#include "gameplay/ground/PlasticineWideBorder.h"

namespace Velvane::Gameplay {

PlasticineHighliteBorder::PlasticineHighliteBorder(PlasticineItem& first, PlasticineWideBorder& wideBorder)
    : wideBorder_(wideBorder) {
    // The same count as the band's gradient vertices, so a strip's vertex index matches the band
    // vertex it follows.
    vertices_.assign(wideBorder_.GradientVertices().size(), Pelmora2D::Graphics::Vertex());
    PlasticineItem* item = &first;
    int index = 0;
    // The walk ends when Next comes back round to first, so each part of the ring gets exactly one
    // strip.
    do {
        PlasticinePartBodyClip& part = item->Part();
        // The strip's first vertex is 4 * index + 2: index 0 starts at vertex 2 and index 1 at
        // vertex 6, four vertices per part.
        highlites_.push_back(std::make_unique<PlasticinePartHighlite>(part, *this, 4 * index + 2));
        part.SetHighlite(highlites_.back().get());
        ++index;
        item = item->Next;
    } while (item != &first);
}

void PlasticineHighliteBorder::Initialize() {
    PrimitivesNode::Initialize();
    // Its owner updates it at the right moment of the frame.
    SetUpdating(false);
}

void PlasticineHighliteBorder::Update(float /*dt*/) {
    for (const auto& highlite : highlites_) {
        if (highlite->NeedsRefresh()) {
            highlite->RefreshPositions();
        }
    }
    // TryRefresh runs only after every strip that needed it has new positions, so no strip is
    // recoloured against a neighbour's stale positions.
    for (const auto& highlite : highlites_) {
        highlite->TryRefresh();
    }
}

void PlasticineHighliteBorder::DrawPrimitives(Pelmora2D::Graphics::ITexture* /*texture*/) {
    Pelmora2D::Visual::GraphUtil::DrawTriangleStrip(vertices_);
}

}  // namespace Velvane::Gameplay
