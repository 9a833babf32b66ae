/*
 * Implements the scene-graph node: a child list sorted by layer, parent and root links pushed down
 * a subtree, change-tracked transform values, two-source configuration, and the three per-frame
 * passes. The update pass runs the tweener, one queued call-later action, Update and then the
 * children from a thread-local snapshot. The transform pass rebuilds the local matrix when it is
 * dirty and the world state only when this node or its parent changed. The draw pass draws
 * negative-layer children, the node, then the rest, clearing Changed flags as it goes. Only the
 * call-later queue is guarded for use from other threads.
 */
#include "engine/visual/Node.h"

#include <algorithm>

#include "engine/diagnostics/UpdateDrawCounter.h"
#include "engine/visual/BatchSelector.h"

namespace Pelmora2D::Visual {

namespace {

// Scratch lists of the passes, shared by every node of the game thread: the update pass pushes a
// node's children on top, walks them by index and cuts the list back, so nested passes reuse one
// buffer and a frame allocates nothing once it has grown. The entries are strong references: a
// child removed during the pass stays alive until the pass is done with it.
std::vector<NodePtr>& UpdateScratch() {
    static thread_local std::vector<NodePtr> scratch;
    return scratch;
}

// A stack for RefreshParentTransformations; entries above a call's saved base belong to that call.
std::vector<Node*>& AncestorScratch() {
    static thread_local std::vector<Node*> scratch;
    return scratch;
}

}  // namespace

// ---- NodeChildren ----

NodeChildren::NodeChildren() : SortedCollection<NodePtr>(&NodeChildren::Compare) {}

int NodeChildren::Compare(const NodePtr& a, const NodePtr& b) noexcept {
    if (a == b) {
        return 0;
    }
    return a->Layer() > b->Layer() ? 1 : -1;
}

// ---- construction ----

Node::Node() : tweener_(std::make_unique<Effects::Tweening::Tweener>(this)) {}

Node::~Node() {
    // Children that outlive us lose their parent link; a root leaves its subtree without a root.
    for (const NodePtr& child : children_) {
        child->parent_ = nullptr;
    }
    // Only subtree nodes whose root is this node are cleared, and the descent stops at any child
    // with another root.
    if (root_ == this) {
        std::vector<Node*> pending{this};
        while (!pending.empty()) {
            Node* node = pending.back();
            pending.pop_back();
            for (const NodePtr& child : node->children_) {
                if (child->root_ == this) {
                    child->root_ = nullptr;
                    // Root is written directly, so OnRemovedFromStage is not raised for these
                    // nodes.
                    child->drawer_ = nullptr;
                    pending.push_back(child.get());
                }
            }
        }
    }
}

// Goes through the virtual SetColor, so a subclass override receives the initial white.
void Node::Initialize() { SetColor(Graphics::Color::White()); }

std::string Node::ToString() const { return "Node type:" + TypeNameOf(*this) + " name:" + name_; }

// ---- tree ----

void Node::CheckIfCanAdd(const Node& child) const {
    if (&child == this) {
        throw InvalidOperationException("Cannot add node to itself");
    }
    // A node with a parent must be removed first; the message names the node, its current parent
    // and the new parent.
    if (child.parent_ != nullptr) {
        throw InvalidOperationException("node already added to display list node:" + child.ToString() +
                                        " current parent:" + child.parent_->ToString() +
                                        " new parent: " + ToString());
    }
}

void Node::AddChild(const NodePtr& child, int layer) {
    if (!child) {
        throw ArgumentNullException("child");
    }
    CheckIfCanAdd(*child);
    // Layer is set before the insert so the sorted add places the child by its final layer.
    child->layer_ = layer;
    SetThisAsParentTo(*child);
    // Stage first, list second: while the child's OnAddedToStage runs, Children() still lacks it.
    children_.Add(child);
}

void Node::SetThisAsParentTo(Node& child) {
    child.parent_ = this;
    // Forces the next transform pass to recompute the world matrix against the new parent.
    child.transformChanged_ = true;
    // Inherits the parent's root and drawer; under an on-stage parent this raises OnAddedToStage
    // through the child's subtree.
    SetRootAndDrawer(child, root_, drawer_);
}

void Node::RemoveChild(Node& child) {
    NodePtr keep = child.weak_from_this().lock();  // the list may hold the last reference
    child.parent_ = nullptr;
    child.transformChanged_ = true;
    // Root and drawer are cleared through the subtree before the child leaves the list, so
    // OnRemovedFromStage runs while it is still listed.
    SetRootAndDrawer(child, nullptr, nullptr);
    RemoveFromChildren(child);
}

void Node::RemoveFromChildren(Node& child) {
    const auto& items = children_.Items();
    // Linear search by pointer identity, not by layer.
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].get() == &child) {
            children_.RemoveAt(i);
            return;
        }
    }
    throw InvalidOperationException("There is no such child in collection");
}

void Node::RemoveFromParent() {
    if (parent_ != nullptr) {
        // RemoveChild is virtual, so the parent's override is used.
        parent_->RemoveChild(*this);
    }
}

void Node::RemoveAllChildren() {
    // Count is reread each time, so the loop ends only when the list is empty; the copy keeps each
    // child alive through its removal.
    while (children_.Count() > 0) {
        NodePtr last = children_[children_.Count() - 1];
        RemoveChild(*last);
    }
}

void Node::ChangeChildLayer(Node& child, int layer) {
    if (child.layer_ == layer) {
        return;
    }
    // Held so the list removal does not destroy it. Re-adding places it after the existing
    // children of the new layer, e.g. behind every child already at -1 when it moves to -1.
    NodePtr keep = child.shared_from_this();
    child.layer_ = layer;
    RemoveFromChildren(child);
    children_.Add(keep);
}

void Node::SetRootAndDrawer(Node& node, Node* root, BatchSelector* drawer) {
    node.drawer_ = drawer;
    // The drawer is set before SetRoot, so stage notifications already see the new drawer.
    node.SetRoot(root);
    for (std::size_t i = 0; i < node.children_.Count(); ++i) {
        // A stage notification may change the list; hold the child while it is visited.
        NodePtr child = node.children_[i];
        SetRootAndDrawer(*child, root, drawer);
    }
}

void Node::SetRoot(Node* root) {
    if (root_ == root) {
        return;
    }
    Node* previous = root_;
    root_ = root;
    // Only none→root and root→none notify; a move straight from one root to another raises
    // nothing, and removal has no event.
    if (previous == nullptr) {
        OnAddedToStage();
        addedToStage_.SendEvent();
    } else if (root == nullptr) {
        OnRemovedFromStage();
    }
}

// ---- values ----

void Node::SetPosition(Vector2 value) {
    // Equal values leave the matrix clean, so repeated sets cost nothing in the next pass.
    if (value.X != position_.X || value.Y != position_.Y) {
        position_ = value;
        matrixDirty_ = true;
    }
}

void Node::SetScaleVec(Vector2 value) {
    if (value.X != scale_.X || value.Y != scale_.Y) {
        scale_ = value;
        matrixDirty_ = true;
    }
}

float Node::Scale() const {
    // Scale (2, 2) returns 2; (2, 3) throws.
    if (scale_.X != scale_.Y) {
        throw InvalidOperationException("ScaleVec.X differs from ScaleVec.Y");
    }
    return scale_.X;
}

void Node::SetRotation(float radians) {
    if (radians != rotation_) {
        rotation_ = radians;
        matrixDirty_ = true;
    }
}

// 1.5 is stored as 1, -0.2 as 0, and 0.4 as is.
void Node::SetOpacityFloat(float value) {
    // NaN fails both tests and is stored as 0: no opacity can be not-a-number.
    opacity_ = value > 1 ? 1.0f : value > 0 ? value : 0.0f;
}

void Node::SetVisible(bool value) {
    if (value != visible_) {
        visible_ = value;
        // A visibility change flags the transform, so the next transform pass rebuilds the world
        // state.
        transformChanged_ = true;
    }
}

void Node::SetVisibleAndUpdating(bool value) {
    updating_ = value;
    updateChildren_ = value;
    SetVisible(value);
}

bool Node::RootVisible() const {
    if (root_ == nullptr) {
        return false;
    }
    // Any hidden node on the way up gives false and reaching root_ gives true; a parent chain that
    // ends before root_ gives false.
    for (const Node* node = this; node != nullptr; node = node->parent_) {
        if (!node->visible_) {
            return false;
        }
        if (node == root_) {
            return true;
        }
    }
    return false;
}

bool Node::RootInteractionsEnabled() const {
    if (root_ == nullptr) {
        return false;
    }
    // Unlike RootVisible, this walks to the top of the parent chain rather than stopping at root_.
    for (const Node* node = this; node != nullptr; node = node->parent_) {
        if (!node->visible_ || !node->interactionsEnabled_) {
            return false;
        }
    }
    return true;
}

Vector2 Node::GlobalToLocal(Vector2 point, bool refresh) {
    if (root_ == nullptr) {
        throw InvalidOperationException("Node is not on display list");
    }
    if (refresh) {
        RefreshParentTransformations();
    }
    // Without a world state the identity matrix is used, so the point comes back unchanged.
    Matrix4x4 world = visualState_ ? visualState_->Matrix : Matrix4x4::Identity();
    Matrix4x4 inverse;
    Matrix4x4::Invert(world, &inverse);
    return inverse.Transform(point);
}

void Node::RefreshParentTransformations() {
    std::vector<Node*>& stack = AncestorScratch();
    std::size_t base = stack.size();
    Node* node = this;
    // Collects this node and its ancestors, up to but not including the first node that is its own
    // root.
    while (node != nullptr && node->root_ != node) {
        stack.push_back(node);
        node = node->parent_;
    }
    Node* root = node;
    if (root != nullptr) {
        if (const VisualState* rootState = root->RootState()) {
            root->RefreshTransformations(*rootState);
        } else {
            // A root without RootState refreshes from an initial state that keeps its current axis
            // signs, or (1, 1) when it has no state yet.
            VisualState initial(root->visualState_ ? root->visualState_->AxisSigns : Vector2{1, 1});
            root->RefreshTransformations(initial);
        }
    }
    // Popped top first so each node refreshes after its parent; the base keeps an outer call's
    // entries on the shared stack.
    while (stack.size() > base) {
        Node* current = stack.back();
        stack.pop_back();
        if (current->parent_ != nullptr && current->parent_->visualState_) {
            current->RefreshTransformations(*current->parent_->visualState_);
        }
    }
}

// ---- configuration ----

void Node::SetMainConfig(std::shared_ptr<const StringDictionary> config) {
    // The first config is stored alone and the node becomes two-source, so later main or instance
    // sets are allowed.
    if (!config_) {
        if (config) {
            config_.emplace(std::move(config));
            configTwoSource_ = true;
        }
        return;
    }
    // A config left with one source by the instance-only fallback below cannot be reset.
    if (!configTwoSource_) {
        throw InvalidOperationException("Config reset not allowed");
    }
    if (config) {
        config_->SetMainSource(std::move(config));
        return;
    }
    // No main source left: the configuration is the instance dictionary alone.
    std::shared_ptr<const StringDictionary> instance = config_->OverrideSource();
    config_.reset();
    configTwoSource_ = false;
    if (instance) {
        config_.emplace(std::move(instance));
    }
}

void Node::SetInstanceConfig(std::shared_ptr<const StringDictionary> config) {
    if (!config_) {
        if (!config) {
            return;  // nothing to clear
        }
        // An instance config with no main config gets an empty main source for it to override.
        config_.emplace(std::make_shared<const StringDictionary>());
        configTwoSource_ = true;
    }
    config_->SetOverrideSource(std::move(config));
}

// ---- update pass ----

void Node::CallLater(ActionOf<Node&> action) {
    // The mutex guards the queue; the counter lets ExecuteCallLaters skip the lock when nothing is
    // queued.
    std::lock_guard guard(callLaterMutex_);
    callLaters_.push_back(std::move(action));
    callLaterCount_.fetch_add(1, std::memory_order_release);
}

void Node::ExecuteCallLaters() {
    // Checked without the lock; an action queued after this read waits for the next update.
    if (callLaterCount_.load(std::memory_order_acquire) == 0) {
        return;
    }
    ActionOf<Node&> action;
    {
        std::lock_guard guard(callLaterMutex_);
        // Only the oldest action is taken, so three queued actions run over the next three
        // updates.
        action = std::move(callLaters_.front());
        callLaters_.erase(callLaters_.begin());
        callLaterCount_.fetch_sub(1, std::memory_order_release);
    }
    // Runs outside the lock, so the action may queue further CallLaters without deadlock.
    action(*this);
}

void Node::UpdateNode(float dt) {
    if (auto* counter = Diagnostics::UpdateDrawCounter::Active()) {
        counter->CountUpdatedNode();
    }
    // The tweener runs before Update, so Update sees this frame's tween values.
    tweener_->Update(dt);
    ExecuteCallLaters();
    Update(dt);
    // Children are updated only while updateChildren_ is set, and each one still needs its own
    // updating_.
    if (updateChildren_) {
        DoUpdateChildren(dt);
    }
}

void Node::Update(float /*dt*/) {}

void Node::DoUpdateChildren(float dt) {
    std::vector<NodePtr>& scratch = UpdateScratch();
    const std::size_t base = scratch.size();
    // Children added or removed during the pass do not change which children this pass visits.
    scratch.insert(scratch.end(), children_.begin(), children_.end());
    const std::size_t end = scratch.size();
    // The destructor cuts back even when an update throws, so outer passes see only their own
    // entries.
    struct CutBack {
        std::vector<NodePtr>& scratch;
        std::size_t base;
        ~CutBack() { scratch.resize(base); }
    } cut{scratch, base};
    for (std::size_t i = base; i < end; ++i) {
        // Index access every time: nested passes may grow (and move) the buffer.
        Node* child = scratch[i].get();
        // Read at visit time, so a flag set by an earlier sibling's update takes effect in this
        // pass.
        if (child->updating_) {
            child->UpdateNode(dt);
        }
    }
}

// ---- transform pass ----

void Node::RefreshMatrix() {
    if (!matrixDirty_) {
        return;
    }
    // Scale, then rotate about the origin, then translate: point (1, 0) with scale 2, rotation 0
    // and position (10, 5) maps to (12, 5).
    localMatrix_ = Matrix4x4::CreateScale(scale_.X, scale_.Y, 1) * Matrix4x4::CreateRotationZ(rotation_) *
                   Matrix4x4::CreateTranslation(position_.X, position_.Y, 0);
    matrixDirty_ = false;
    // Makes the next RefreshTransformations recompute the world matrix.
    transformChanged_ = true;
}

void Node::RefreshVisualValues(const VisualState& parentState) {
    visualState_->RefreshValues(parentState, opacity_, Color(), colorAmount_, ignoreParentOpacity_, ownColor_);
}

void Node::ReserveVisualState() {
    if (visualState_) {
        return;
    }
    // Axis signs (1, 1); transformChanged_ makes the first pass compute the state whole.
    visualState_ = std::make_unique<VisualState>(Vector2{1, 1});
    transformChanged_ = true;
}

void Node::RefreshTransformations(const VisualState& parentState) {
    RefreshMatrix();
    // Neither this node nor its parent changed: only opacity and color are refreshed from the
    // parent, and the matrix is kept.
    if (!parentState.Changed && !transformChanged_ && visualState_) {
        RefreshVisualValues(parentState);
        return;
    }
    if (!visualState_) {
        // The first pass creates the state from the parent's through BelowParent.
        visualState_ = std::make_unique<VisualState>(VisualState::BelowParent(parentState));
    }
    // Local times parent world matrix: the local transform applies first.
    visualState_->Matrix = localMatrix_ * parentState.Matrix;
    RefreshVisualValues(parentState);
    // Changed makes the children's transform pass recompute; the draw pass clears it.
    visualState_->Changed = true;
    transformChanged_ = false;
}

// ---- draw pass ----

void Node::DrawNode() {
    DrawWithChildren();
    if (visualState_) {
        // Clears only this node's flag; DrawChildrenPart clears the flag of each child it draws.
        visualState_->Changed = false;
    }
}

void Node::DrawWithChildren() {
    // The first part stops at the first child of layer 0 or more. With layers -2, -1, 0, 3 it
    // draws -2 and -1 and returns 2; the node draws, then 0 and 3.
    std::size_t stop = DrawChildrenPart(0, false);
    if (visualState_) {
        Draw(*visualState_);
    }
    // Counted even when the node has no world state to draw with.
    if (drawer_ != nullptr) {
        drawer_->IncreaseNodesDrawnCount();
    }
    DrawChildrenPart(stop, true);
}

std::size_t Node::DrawChildrenPart(std::size_t start, bool all) {
    std::size_t i = start;
    for (; i < children_.Count(); ++i) {
        Node* child = children_[i].get();
        if (!all && child->layer_ >= 0) {
            break;
        }
        // Hidden, fully transparent or never-transformed children are skipped with their subtrees,
        // and their Changed flag stays as it is.
        if (child->visible_ && child->opacity_ > 0 && child->visualState_) {
            child->DrawWithChildren();
            child->visualState_->Changed = false;
        }
    }
    return i;
}

void Node::Draw(const VisualState& /*state*/) {}

// ---- disposal ----

void Node::DisposeCore(bool /*disposing*/) {
    // Disposes the tweener and each child, which stay in the list with their links; the copy keeps
    // each child alive while it disposes.
    tweener_->Dispose();
    for (std::size_t i = 0; i < children_.Count(); ++i) {
        NodePtr child = children_[i];
        child->Dispose();
    }
}

}  // namespace Pelmora2D::Visual
