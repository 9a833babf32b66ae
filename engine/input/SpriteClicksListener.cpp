#include "engine/input/SpriteClicksListener.h"

#include <algorithm>

#include "engine/input/Touch.h"
#include "engine/input/TouchController.h"
#include "engine/input/detail/NodeHit.h"
#include "engine/visual/AnchorNode.h"

namespace Pelmora2D::Input {

SpriteClicksListener::SpriteClicksListener(TouchController& controller)
    : controller_(&controller), listPool_([] { return std::make_unique<NodeList>(); }) {
    controller_->AddListener(*this, 0);
}

SpriteClicksListener::~SpriteClicksListener() {
    if (controller_->HasListener(*this)) {
        controller_->RemoveListener(*this);
    }
    for (auto& [touch, nodes] : touchNodes_) {
        nodes->clear();
        listPool_.Free(nodes);
    }
}

void SpriteClicksListener::AddClickable(Visual::AnchorNode& node) {
    if (IsClickable(node)) {
        return;
    }
    byPriority_[node.ClickablePriority()].push_back(
        std::static_pointer_cast<Visual::AnchorNode>(node.shared_from_this()));
}

void SpriteClicksListener::RemoveClickable(Visual::AnchorNode& node) {
    auto list = byPriority_.find(node.ClickablePriority());
    if (list == byPriority_.end()) {
        return;
    }
    // By identity: the node may be on its way out of its last owner.
    auto it = std::find_if(list->second.begin(), list->second.end(),
                           [&node](const NodePtr& item) { return item.get() == &node; });
    if (it != list->second.end()) {
        NodePtr keep = std::move(*it);
        list->second.erase(it);
    }
}

bool SpriteClicksListener::IsClickable(const Visual::AnchorNode& node) const {
    auto list = byPriority_.find(node.ClickablePriority());
    return list != byPriority_.end() &&
           std::any_of(list->second.begin(), list->second.end(),
                       [&node](const NodePtr& item) { return item.get() == &node; });
}

std::size_t SpriteClicksListener::ClickableCount() const {
    std::size_t count = 0;
    for (const auto& [priority, nodes] : byPriority_) {
        count += nodes.size();
    }
    return count;
}

void SpriteClicksListener::ReleaseTouch(const Touch& touch) {
    auto found = touchNodes_.find(&touch);
    if (found == touchNodes_.end()) {
        return;
    }
    NodeList* nodes = found->second;
    touchNodes_.erase(found);
    nodes->clear();
    listPool_.Free(nodes);
}

bool SpriteClicksListener::TouchBegin(Touch& touch) {
    // A list left by an earlier touch that used the same pooled object (this listener lost that
    // touch to a listener that handled it) goes back first.
    ReleaseTouch(touch);

    NodeList* hit = listPool_.New();
    hit->clear();
    // Priorities that first get nodes during this begin are not walked. The walk lists are taken
    // out of the members while in use.
    std::vector<int> priorities;
    priorities.swap(scratchPriorities_);
    NodeList walk;
    walk.swap(scratchNodes_);
    priorities.clear();
    for (const auto& [priority, nodes] : byPriority_) {
        priorities.push_back(priority);
    }
    for (int priority : priorities) {
        if (touch.Handled) {
            break;
        }
        walk = byPriority_[priority];
        for (std::size_t i = 0; i < walk.size() && !touch.Handled; ++i) {
            Visual::AnchorNode& node = *walk[i];
            if (!node.RootInteractionsEnabled()) {
                continue;
            }
            if (detail::Hits(node, touch.Position) && node.TouchBegin(touch)) {
                hit->push_back(walk[i]);
            }
        }
    }
    walk.clear();
    scratchNodes_.swap(walk);
    scratchPriorities_.swap(priorities);

    if (hit->empty()) {
        listPool_.Free(hit);
        return false;
    }
    touchNodes_[&touch] = hit;
    return true;
}

bool SpriteClicksListener::TouchMove(Touch& touch) {
    auto found = touchNodes_.find(&touch);
    if (found == touchNodes_.end()) {
        return true;
    }
    // Only this touch's end gives its list back, so the list stays put while its nodes are asked;
    // the nodes that let go leave it after the walk.
    NodeList& nodes = *found->second;
    std::vector<const Visual::AnchorNode*> dropped;
    for (std::size_t i = 0; i < nodes.size() && !touch.Handled; ++i) {
        Visual::AnchorNode& node = *nodes[i];
        bool keep = detail::Hits(node, touch.Position) ? node.TouchMove(touch) : node.TouchOut(touch);
        if (!keep) {
            dropped.push_back(&node);
        }
    }
    for (const Visual::AnchorNode* node : dropped) {
        auto it =
            std::find_if(nodes.begin(), nodes.end(), [node](const NodePtr& n) { return n.get() == node; });
        nodes.erase(it);
    }
    return true;
}

void SpriteClicksListener::TouchEnd(Touch& touch) {
    auto found = touchNodes_.find(&touch);
    if (found == touchNodes_.end()) {
        return;
    }
    // Out of the map first: the touch object goes back to its pool after the end.
    NodeList* nodes = found->second;
    touchNodes_.erase(found);
    for (const NodePtr& node : *nodes) {
        if (node->RootInteractionsEnabled()) {
            node->TouchEnd(touch);
        }
    }
    nodes->clear();
    listPool_.Free(nodes);
}

}  // namespace Pelmora2D::Input
