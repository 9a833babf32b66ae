/*
 * Walks the scene graph recursively on the calling thread. Each visible node's world state is
 * refreshed from its parent's before the walk descends into its children, so a parent is always
 * current before any child reads it.
 */
#include "engine/visual/OneThreadTransformCalculator.h"

#include "engine/visual/RootNode.h"
#include "engine/visual/TransformationUtil.h"

namespace Pelmora2D::Visual {

void OneThreadTransformCalculator::DoTransformations() {
    if (!root_->Visible()) {
        return;
    }
    // The root has no parent, so it is refreshed from its own initial root state.
    root_->RefreshTransformations(*root_->RootState());
    const NodeChildren& children = root_->Children();
    for (std::size_t i = 0; i < children.Count(); ++i) {
        RefreshTransformations(*children[i]);
    }
}

void OneThreadTransformCalculator::RefreshTransformations(Node& node) {
    // Returning here also skips the children, pruning the whole subtree.
    if (!TransformationUtil::ShouldRefreshNode(node)) {
        return;
    }
    // The parent was visited just before (it is visible), so it has a world state.
    node.RefreshTransformations(*node.Parent()->GetVisualState());
    const NodeChildren& children = node.Children();
    for (std::size_t i = 0; i < children.Count(); ++i) {
        RefreshTransformations(*children[i]);
    }
}

}  // namespace Pelmora2D::Visual
