#pragma once

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/input/ITouchListener.h"
#include "engine/util/Pool.h"
#include "engine/visual/InputRegistries.h"

namespace Pelmora2D::Visual {
class AnchorNode;
}

namespace Pelmora2D::Input {

class TouchController;

// Makes anchored nodes clickable. Nodes marked clickable register themselves while on stage; a
// new touch is tested against their bounds, and each node it lands on follows that touch to its
// end: the begin, every move (TouchMove while inside, TouchOut once outside) and the end.
//
// The smaller ClickablePriority wins: those nodes hear of the touch first, and nodes of equal
// priority in the order they became clickable. A node that marks the touch Handled in its
// TouchBegin keeps every later node, and every later touch listener, from being asked. A touch that hits no
// node is not captured.
//
// Registered nodes are kept alive while registered; a node that leaves the stage while it holds a
// touch gets TouchOut at the next move and no end.
class SpriteClicksListener : public ITouchListener, public Visual::IClickableSpriteRegistry {
public:
    using NodePtr = std::shared_ptr<Visual::AnchorNode>;

    // Registers with the controller at priority 0; the controller must outlive the listener.
    explicit SpriteClicksListener(TouchController& controller);
    ~SpriteClicksListener() override;
    SpriteClicksListener(const SpriteClicksListener&) = delete;
    SpriteClicksListener& operator=(const SpriteClicksListener&) = delete;

    bool TouchBegin(Touch& touch) override;
    // Always keeps the touch, even when no node is left.
    bool TouchMove(Touch& touch) override;
    void TouchEnd(Touch& touch) override;

    // Joins or leaves the nodes of its ClickablePriority (once: a second join changes nothing).
    // A begin walks a copy of each priority's nodes taken when it reaches that priority, so nodes
    // that join or leave during a begin count from the next begin on (for priorities not reached
    // yet, already in this one).
    void AddClickable(Visual::AnchorNode& node) override;
    void RemoveClickable(Visual::AnchorNode& node) override;

    bool IsClickable(const Visual::AnchorNode& node) const;
    std::size_t ClickableCount() const;

private:
    using NodeList = std::vector<NodePtr>;

    void ReleaseTouch(const Touch& touch);

    TouchController* controller_;
    Data::Pool<NodeList> listPool_;
    // Ascending priority; within one, in the order the nodes joined.
    std::map<int, NodeList> byPriority_;
    std::vector<int> scratchPriorities_;
    NodeList scratchNodes_;
    std::unordered_map<const Touch*, NodeList*> touchNodes_;
};

}  // namespace Pelmora2D::Input
