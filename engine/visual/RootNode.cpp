/*
 * Builds the scene root with its own transform calculator, root state and screen size, and drives
 * each frame. Initialize makes the root its own root and drawer. DrawAll then runs the transform
 * pass before the draw pass, and either flushes or abandons the sprite run.
 */
#include "engine/visual/RootNode.h"

#include "engine/core/Pelmora2DGame.h"
#include "engine/visual/BatchSelector.h"

namespace Pelmora2D::Visual {

RootNode::RootNode(int width, int height, Vector2 axisSigns)
    : RootNode(width, height, axisSigns, Pelmora2DGame::BatchSelector()) {}

RootNode::RootNode(int width, int height, Vector2 axisSigns, BatchSelector& batchSelector)
    : batchSelector_(&batchSelector),
      calculator_(*this),
      rootState_(axisSigns),
      screenSize_(static_cast<float>(width), static_cast<float>(height)) {}

void RootNode::Initialize() {
    Node::Initialize();
    SetRootAndDrawer(*this, this, batchSelector_);
    // The root gets a world state immediately, so it has one before the first frame.
    Node::RefreshTransformations(rootState_);
}

void RootNode::DrawAll() {
    // Transforms come first so that the draw pass reads current matrices.
    calculator_.DoTransformations();
    batchSelector_->StartFrame(screenSize_);
    try {
        DrawNode();
        batchSelector_->EndDraw();
    } catch (...) {
        // The open run is dropped before rethrowing, so the next frame starts from an empty batch.
        batchSelector_->AbandonDraw();
        throw;
    }
}

Vector2 RootNode::GlobalToLocal(Vector2 point, bool /*refresh*/) {
    // RefreshMatrix makes the local matrix current before it is inverted.
    RefreshMatrix();
    Matrix4x4 inverse;
    Matrix4x4::Invert(LocalMatrix(), &inverse);
    return inverse.Transform(point);
}

Vector2 RootNode::AxisSignsOf(const Node& node) noexcept {
    const Node* root = node.Root();
    if (root != nullptr) {
        if (const VisualState* state = root->RootState()) {
            return state->AxisSigns;
        }
    }
    return {1, 1};
}

}  // namespace Pelmora2D::Visual
