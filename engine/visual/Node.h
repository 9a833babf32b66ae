#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/effects/tweening/Tweener.h"
#include "engine/graphics/Color.h"
#include "engine/util/Delegate.h"
#include "engine/util/DisposableBase.h"
#include "engine/util/DoubleSourceDictionary.h"
#include "engine/util/EventSender.h"
#include "engine/util/Exceptions.h"
#include "engine/util/IUpdatable.h"
#include "engine/util/Matrix4x4.h"
#include "engine/util/SortedCollection.h"
#include "engine/util/Vector.h"
#include "engine/visual/VisualState.h"

namespace Pelmora2D::Visual {

class BatchSelector;
class Node;
using NodePtr = std::shared_ptr<Node>;

// Failures of the scene graph raised by the animation players.
class NodeException : public Exception {
public:
    using Exception::Exception;
    std::string_view TypeName() const noexcept override { return "NodeException"; }
};

// A timeline names a child the clip does not have; the message is the child's name.
class ChildNotFoundException : public NodeException {
public:
    using NodeException::NodeException;
    std::string_view TypeName() const noexcept override { return "ChildNotFoundException"; }
};

// Values a timeline clip leaves alone on a node.
struct AnimationLocks {
    bool Visibility = false;
    bool Opacity = false;
    bool Color = false;
    bool Position = false;
    bool Rotation = false;
    bool Scale = false;
};

// Children in draw order: sorted by layer, equal layers in insertion order. Removal is by identity.
class NodeChildren : public Collections::SortedCollection<NodePtr> {
public:
    NodeChildren();
    // Orders a before b when its layer is smaller; 0 only for the same node, so a binary search
    // passes every node of equal layer and a new child goes after them.
    static int Compare(const NodePtr& a, const NodePtr& b) noexcept;
};

using NodeConfig = Collections::DoubleSourceDictionary<std::string, std::string>;
using StringDictionary = Collections::StringDictionary;

// The element of the retained scene graph. Nodes are shared: make them with Node::Create<T>(...),
// which runs the virtual set-up (Initialize) once the object is complete. A parent holds its
// children strongly; the parent and root links are plain pointers, cleared when a node leaves its
// parent or its root goes away.
//
// Each frame: the update pass (UpdateNode: own tweener, one call-later action, Update, then the
// children), the transform pass (RefreshTransformations, parents first) and the draw pass
// (DrawWithChildren: negative layers, the node itself, the rest).
class Node : public DisposableBase, public IUpdatable, public std::enable_shared_from_this<Node> {
public:
    template <class T = Node, class... Args>
    static std::shared_ptr<T> Create(Args&&... args) {
        auto node = std::make_shared<T>(std::forward<Args>(args)...);
        // Through the base, so that subclasses may keep their overrides protected.
        static_cast<Node&>(*node).Initialize();
        return node;
    }

    Node();
    ~Node() override;

    std::string ToString() const override;

    // ---- tree ----
    void AddChild(const NodePtr& child, int layer = 0);
    void CheckIfCanAdd(const Node& child) const;
    virtual void RemoveChild(Node& child);
    void RemoveFromChildren(Node& child);
    virtual void RemoveFromParent();
    void RemoveAllChildren();
    void ChangeChildLayer(Node& child, int layer);
    // Room for capacity children in all, so that adding up to that many allocates nothing.
    void ReserveChildren(std::size_t capacity) { children_.Reserve(capacity); }
    // Gives node and its whole subtree (pre-order) the drawer, then the root.
    static void SetRootAndDrawer(Node& node, Node* root, BatchSelector* drawer);

    Node* Parent() const noexcept { return parent_; }
    Node* Root() const noexcept { return root_; }
    void SetRoot(Node* root);
    BatchSelector* Drawer() const noexcept { return drawer_; }
    const NodeChildren& Children() const noexcept { return children_; }
    int Layer() const noexcept { return layer_; }
    NodePtr Ptr() { return shared_from_this(); }

    // ---- transform and visual values ----
    Vector2 Position() const noexcept { return position_; }
    virtual void SetPosition(Vector2 value);
    float X() const noexcept { return position_.X; }
    float Y() const noexcept { return position_.Y; }
    void SetX(float x) { SetPosition({x, position_.Y}); }
    void SetY(float y) { SetPosition({position_.X, y}); }

    Vector2 ScaleVec() const noexcept { return scale_; }
    virtual void SetScaleVec(Vector2 value);
    float ScaleX() const noexcept { return scale_.X; }
    float ScaleY() const noexcept { return scale_.Y; }
    void SetScaleX(float x) { SetScaleVec({x, scale_.Y}); }
    void SetScaleY(float y) { SetScaleVec({scale_.X, y}); }
    // The uniform scale; fails when the two components differ.
    float Scale() const;
    void SetScale(float value) { SetScaleVec({value, value}); }

    float Rotation() const noexcept { return rotation_; }
    void SetRotation(float radians);

    float OpacityFloat() const noexcept { return opacity_; }
    virtual void SetOpacityFloat(float value);

    virtual Graphics::Color Color() const { return color_; }
    virtual void SetColor(Graphics::Color value) { color_ = value; }

    bool Visible() const noexcept { return visible_; }
    void SetVisible(bool value);
    void SetVisibleAndUpdating(bool value);
    bool IsVisibleAndOnScreen() const noexcept { return visible_; }
    bool RootVisible() const;
    bool RootInteractionsEnabled() const;

    bool Updating() const noexcept { return updating_; }
    void SetUpdating(bool value) noexcept { updating_ = value; }
    bool UpdateChildren() const noexcept { return updateChildren_; }
    void SetUpdateChildren(bool value) noexcept { updateChildren_ = value; }
    bool InteractionsEnabled() const noexcept { return interactionsEnabled_; }
    void SetInteractionsEnabled(bool value) noexcept { interactionsEnabled_ = value; }

    bool OwnColor() const noexcept { return ownColor_; }
    void SetOwnColor(bool value) noexcept { ownColor_ = value; }
    bool IgnoreParentOpacity() const noexcept { return ignoreParentOpacity_; }
    void SetIgnoreParentOpacity(bool value) noexcept { ignoreParentOpacity_ = value; }
    float ColorAmount() const noexcept { return colorAmount_; }
    void SetColorAmount(float value) noexcept { colorAmount_ = value; }

    bool MatrixDirty() const noexcept { return matrixDirty_; }
    void SetMatrixDirty(bool value) noexcept { matrixDirty_ = value; }
    bool TransformChanged() const noexcept { return transformChanged_; }
    void SetTransformChanged(bool value) noexcept { transformChanged_ = value; }
    const Matrix4x4& LocalMatrix() const noexcept { return localMatrix_; }
    AnimationLocks& Locks() noexcept { return locks_; }
    const AnimationLocks& Locks() const noexcept { return locks_; }

    const std::string& Name() const noexcept { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // The world state, or none before the first transform pass reached the node (or a blank one, see
    // ReserveVisualState).
    VisualState* GetVisualState() const noexcept { return visualState_.get(); }
    // For nodes made ahead of use (a particle system's spare particles): makes the world state's
    // storage now, so that the first transform pass after the node is shown allocates nothing. Until
    // that pass the state is blank (identity matrix, full opacity, white), which is what a node
    // without one is mapped with; the pass then computes it whole. Nothing for a node that has one.
    void ReserveVisualState();

    // Maps a point of the root's design coordinates into this node's coordinates.
    virtual Vector2 GlobalToLocal(Vector2 point, bool refresh);
    // Recomputes the world state of every node on the path root .. this node, top first.
    void RefreshParentTransformations();
    // The state a node that is its own root refreshes its world state from, carrying the tree's
    // axis signs: RootNode gives its initial state; a plain node used as a root has none (it then
    // refreshes from an identity state).
    virtual const VisualState* RootState() const noexcept { return nullptr; }

    // ---- configuration ----
    const NodeConfig* Config() const noexcept { return config_ ? &*config_ : nullptr; }
    void SetMainConfig(std::shared_ptr<const StringDictionary> config);
    virtual void SetInstanceConfig(std::shared_ptr<const StringDictionary> config);

    // ---- update pass ----
    Effects::Tweening::Tweener& Tweener() noexcept { return *tweener_; }
    // Queues an action for a later update of this node; one runs per update, oldest first. Safe
    // from any thread.
    void CallLater(ActionOf<Node&> action);
    std::size_t PendingCallLaters() const noexcept { return callLaterCount_.load(std::memory_order_acquire); }
    void UpdateNode(float dt);
    void Update(float dt) override;

    Events::EventSender<>& AddedToStageEvent() noexcept { return addedToStage_; }

    // ---- transform and draw passes ----
    void RefreshMatrix();
    virtual void RefreshTransformations(const VisualState& parentState);
    void DrawNode();
    virtual void DrawWithChildren();
    virtual void Draw(const VisualState& state);

protected:
    // The second step of construction, run by Create: overrides call the base first.
    virtual void Initialize();
    void DisposeCore(bool disposing) override;
    virtual void OnAddedToStage() {}
    virtual void OnRemovedFromStage() {}

    void RefreshVisualValues(const VisualState& parentState);
    std::size_t DrawChildrenPart(std::size_t start, bool all);
    void DoUpdateChildren(float dt);
    void ExecuteCallLaters();

private:
    void SetThisAsParentTo(Node& child);

    std::unique_ptr<Effects::Tweening::Tweener> tweener_;
    std::mutex callLaterMutex_;
    std::vector<ActionOf<Node&>> callLaters_;
    std::atomic<std::size_t> callLaterCount_{0};

    BatchSelector* drawer_ = nullptr;
    std::string name_;
    std::unique_ptr<VisualState> visualState_;
    NodeChildren children_;
    Node* parent_ = nullptr;
    Node* root_ = nullptr;
    std::optional<NodeConfig> config_;
    bool configTwoSource_ = false;
    Events::EventSender<> addedToStage_;

    float opacity_ = 1;
    float rotation_ = 0;
    int layer_ = 0;
    bool interactionsEnabled_ = true;
    bool updateChildren_ = true;
    bool updating_ = true;
    bool matrixDirty_ = false;
    bool transformChanged_ = true;
    bool visible_ = true;
    AnimationLocks locks_;
    Matrix4x4 localMatrix_;
    Vector2 position_{0, 0};
    Vector2 scale_{1, 1};
    Graphics::Color color_ = Graphics::Color::White();
    bool ownColor_ = false;
    bool ignoreParentOpacity_ = false;
    float colorAmount_ = 0;
};

// A record loaded from content (sprite, clip and animation data) with its optional configuration.
struct ConfigData {
    std::shared_ptr<const StringDictionary> Config;
};

// A value whose refresh is deferred until someone asks: TryRefresh calls the action once per
// change.
template <class T>
class DirtyProperty {
public:
    explicit DirtyProperty(ActionOf<T> refresh) : refresh_(std::move(refresh)) {}

    void Set(T value) {
        value_ = value;
        dirty_ = true;
    }
    const T& Value() const noexcept { return value_; }
    bool Dirty() const noexcept { return dirty_; }
    void MarkDirty() noexcept { dirty_ = true; }

    bool TryRefresh() {
        if (!dirty_) {
            return false;
        }
        dirty_ = false;
        refresh_(value_);
        return true;
    }

private:
    ActionOf<T> refresh_;
    bool dirty_ = false;
    T value_{};
};

}  // namespace Pelmora2D::Visual
