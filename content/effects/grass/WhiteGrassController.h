#pragma once

#include "content/effects/grass/GrassController.h"

namespace Velvane::Content::Effects {

// The grass of the white look and of chapter indices 4 to 6: three frames, a smaller sway (22.5
// degrees), half the bend and half the turn rates, small tufts at fixed places (one half a width
// to the left, two half a width to the right) that sink and shrink at an edge of the grass.
class WhiteGrassController : public GrassController {
public:
    WhiteGrassController(IPlayScreen& game, IGroundSegment& segment);

    // The grass's update; at the first one, a small tuft next to a neighbour without grass sinks 7
    // view units and shrinks to 0.4 (the first on the left, the second on the right).
    void Update(float dt) override;

    bool EdgesAdjusted() const noexcept { return edgesAdjusted_; }

private:
    static const Look& WhiteLook();
    void AdjustEdge(GrassAndPosition& tuft);

    bool edgesAdjusted_ = false;
};

}  // namespace Velvane::Content::Effects
