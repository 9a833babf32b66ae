#pragma once

#include "engine/visual/TransformationCalculatorBase.h"

namespace Pelmora2D::Visual {

class Node;
class RootNode;

// The transform pass on the game thread, depth-first in children order. Allocates nothing except a
// node's world state on its first visit.
class OneThreadTransformCalculator final : public TransformationCalculatorBase {
public:
    explicit OneThreadTransformCalculator(RootNode& root) noexcept : root_(&root) {}

    // Nothing while the root is hidden (every world state keeps its value); else the root from its
    // initial state, then every visible node below it.
    void DoTransformations() override;

    // Refreshes a visible node from its parent's world state, then its children; a hidden node is
    // skipped with its subtree.
    void RefreshTransformations(Node& node);

private:
    RootNode* root_;
};

}  // namespace Pelmora2D::Visual
