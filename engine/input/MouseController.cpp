#include "engine/input/MouseController.h"

#include "engine/input/detail/NodeHit.h"
#include "engine/util/Exceptions.h"
#include "engine/visual/AnchorNode.h"

namespace Pelmora2D::Input {

MouseController::MouseController(const IInputContext& context) : context_(context) {}

MouseController::~MouseController() = default;

void MouseController::Update() {
    IInputSource* input = context_.Input();
    if (!wheel_ && input != nullptr) {
        // The first reading only sets the reference: the accumulated total is not a scroll.
        wheel_ = input->GetMouse().Wheel;
    }
    if (input == nullptr || !context_.MouseProcessing() || !context_.IsActive()) {
        return;
    }
    MouseState mouse = input->GetMouse();
    if (mouse.Wheel != *wheel_) {
        if (Scrolled) {
            Scrolled(mouse.Wheel - *wheel_);
        }
        wheel_ = mouse.Wheel;
    }
    cursorPosition_ = mouse.Position;
    ProcessButton(mouse.Left, left_, LeftPressed, LeftReleased);
    ProcessButton(mouse.Right, right_, RightPressed, RightReleased);
    ProcessButton(mouse.Middle, middle_, MiddlePressed, MiddleReleased);
    ProcessMouseOver();
}

void MouseController::ProcessButton(bool now, bool& before, const Action& pressed, const Action& released) {
    if (now == before) {
        return;
    }
    before = now;
    const Action& callback = now ? pressed : released;
    if (callback) {
        callback();
    }
}

void MouseController::ProcessMouseOver() {
    ProcessList(false, true);   // outside nodes now under the cursor come in
    ProcessList(true, false);   // inside nodes no longer under it go out
}

void MouseController::ProcessList(bool fromInside, bool wantUnder) {
    // A copy with strong references: MouseOver and MouseOut may register, unregister or drop nodes.
    // The walk list is taken out of the member, so a nested update cannot change it under us.
    NodeList& from = fromInside ? inside_ : outside_;
    std::vector<std::shared_ptr<Visual::AnchorNode>> walk;
    walk.swap(scratch_);
    walk.assign(from.begin(), from.end());
    for (const std::shared_ptr<Visual::AnchorNode>& node : walk) {
        auto entry = entries_.find(node.get());
        if (entry == entries_.end() || entry->second.inside != fromInside) {
            continue;  // unregistered or moved by a callback meanwhile
        }
        // Hidden nodes and nodes that take no interactions keep their state until they are back.
        if (!node->RootInteractionsEnabled() || !node->RootVisible()) {
            continue;
        }
        if (detail::Hits(*node, cursorPosition_) != wantUnder) {
            continue;
        }
        NodeList& to = fromInside ? outside_ : inside_;
        to.splice(to.end(), from, entry->second.position);
        entry->second.inside = !fromInside;
        if (fromInside) {
            node->MouseOut();
        } else {
            node->MouseOver();
        }
    }
    walk.clear();
    scratch_.swap(walk);
}

void MouseController::AddMouseOverNode(Visual::AnchorNode& node) {
    if (entries_.contains(&node)) {
        throw ArgumentException("An item with the same key has already been added. Key: " + node.ToString());
    }
    auto shared = std::static_pointer_cast<Visual::AnchorNode>(node.shared_from_this());
    outside_.push_back(std::move(shared));
    entries_.emplace(&node, Entry{false, std::prev(outside_.end())});
}

void MouseController::RemoveMouseOverNode(Visual::AnchorNode& node) {
    auto entry = entries_.find(&node);
    if (entry == entries_.end()) {
        return;
    }
    // Keeps the node alive until its entry is gone: the list may hold the last reference.
    std::shared_ptr<Visual::AnchorNode> keep = *entry->second.position;
    NodeList& list = entry->second.inside ? inside_ : outside_;
    list.erase(entry->second.position);
    entries_.erase(entry);
}

}  // namespace Pelmora2D::Input
