#pragma once

#include <memory>

#include "engine/visual/Node.h"
#include "engine/visual/OneThreadTransformCalculator.h"
#include "engine/visual/VisualState.h"

namespace Pelmora2D::Visual {

class BatchSelector;

// The root of the scene graph: its own Root, the Drawer (batch selector) of every node below it,
// the screen size in design units and the signs of the tree's axes. Once per frame DrawAll runs
// the transform pass, the draw pass and the final flush of the sprite batch.
//
// The game places its root at (0, canvas height) with y scale -1 and axis signs (1, -1): content
// below has its origin bottom-left with y up, and sprites mirror their anchors in y to match.
class RootNode : public Node {
public:
    // Draws through the game's batch selector (Pelmora2DGame::BatchSelector).
    RootNode(int width, int height, Vector2 axisSigns);
    // Draws through the given selector, which must outlive the root.
    RootNode(int width, int height, Vector2 axisSigns, BatchSelector& batchSelector);

    BatchSelector& GetBatchSelector() const noexcept { return *batchSelector_; }
    OneThreadTransformCalculator& TransformCalculator() noexcept { return calculator_; }
    // The root's parent state: identity matrix, opacity 1, white, the axis signs.
    const VisualState* RootState() const noexcept override { return &rootState_; }
    Vector2 AxisSigns() const noexcept { return rootState_.AxisSigns; }
    // Width and height in design units.
    Vector2 ScreenSize() const noexcept { return screenSize_; }

    // Transform pass, draw pass (tree order), then the last sprite run is submitted. When drawing
    // fails, the open run is dropped (not carried into the next frame) and the failure propagates.
    void DrawAll();

    // A point of the window canvas in the root's own coordinates, through the inverse of the
    // root's local matrix (its world matrix is the local one). refresh is not needed here.
    Vector2 GlobalToLocal(Vector2 point, bool refresh) override;

    // The axis signs of the tree a node is in: its root's, or (1, 1) off stage or under a root
    // that is not a RootNode.
    static Vector2 AxisSignsOf(const Node& node) noexcept;

protected:
    // Becomes its own root (raising its own stage notification) with the selector as drawer, and
    // gets its world state from the root state.
    void Initialize() override;

private:
    BatchSelector* batchSelector_;
    OneThreadTransformCalculator calculator_;
    VisualState rootState_;
    Vector2 screenSize_;
};

}  // namespace Pelmora2D::Visual
