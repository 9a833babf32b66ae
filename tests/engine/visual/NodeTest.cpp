/*
 * Tests the scene node: the colour setter at creation, the order of one update pass and how tree
 * changes during it are handled, layer sorting with children drawn around their parent, stage
 * notifications, value setters, local and world transforms, settings layering, disposal and the
 * tweenable value accessors. SpyNode writes its updates, draws and stage events into one journal
 * shared by a tree, and NodeTest builds trees from it with a self-rooted node standing in for the
 * stage.
 */
#include "engine/visual/Node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/visual/ISizeNode.h"
#include "engine/visual/NodeValues.h"
#include "tests/support/TestSupport.h"

namespace Pelmora2D::Visual {
namespace {

using Velvane::Testing::ThrowsWithMessage;

// Records what happens to it, in one journal shared by a whole tree.
class SpyNode : public Node {
public:
    // Naming the node after its tag lets tests read child order from Name().
    explicit SpyNode(std::string tag, std::vector<std::string>* journal) : tag_(std::move(tag)), journal_(journal) {
        SetName(tag_);
    }

    // Optional hook run inside Update, used to change the tree mid-pass.
    std::function<void(SpyNode&)> onUpdate;
    int drawCount = 0;
    int colorSets = 0;

    void Update(float) override {
        journal_->push_back(tag_ + ".update");
        if (onUpdate) {
            onUpdate(*this);
        }
    }
    // Counts and journals the draw and nothing more.
    void Draw(const VisualState&) override {
        ++drawCount;
        journal_->push_back(tag_ + ".draw");
    }
    // Counts calls so tests can see the virtual setter run during Create.
    void SetColor(Graphics::Color value) override {
        ++colorSets;
        Node::SetColor(value);
    }

protected:
    void OnAddedToStage() override { journal_->push_back(tag_ + ".added"); }
    void OnRemovedFromStage() override { journal_->push_back(tag_ + ".removed"); }

private:
    std::string tag_;
    // Not owned; the fixture's journal outlives every node that Make creates.
    std::vector<std::string>* journal_;
};

class NodeTest : public ::testing::Test {
protected:
    std::shared_ptr<SpyNode> Make(const std::string& tag) { return Node::Create<SpyNode>(tag, &journal); }

    // A node that is its own root, so that stage events and transforms work.
    std::shared_ptr<SpyNode> MakeRoot() {
        auto root = Make("root");
        // Being its own root puts the node on stage; the journal is then cleared of anything setup
        // logged.
        root->SetRoot(root.get());
        journal.clear();
        return root;
    }

    std::vector<std::string> journal;
};

TEST_F(NodeTest, CreateRunsTheVirtualColourSetterOnce) {
    auto node = Make("a");
    // Create calls the virtual SetColor exactly once, so the override runs and the node starts
    // white.
    EXPECT_EQ(node->colorSets, 1);
    EXPECT_EQ(node->Color(), Graphics::Color::White());
}

TEST_F(NodeTest, UpdatePassOrderWithChangesDuringThePass) {
    auto root = MakeRoot();
    auto a = Make("a");
    auto b = Make("b");
    auto c = Make("c");
    auto late = Make("late");
    root->AddChild(a, 0);
    // b at layer -1 sorts before a and c, so the children update in the order b, a, c.
    root->AddChild(b, -1);
    root->AddChild(c, 0);
    journal.clear();

    // Own tweener first, then one call-later action, then Update, then the children by layer.
    root->Tweener().Start(0.01f).OnComplete([&] { journal.push_back("root.tween"); });
    // Only later1 runs in this pass; later2 waits for the next update.
    root->CallLater([&](Node&) { journal.push_back("root.later1"); });
    root->CallLater([&](Node&) { journal.push_back("root.later2"); });
    // b removes c and adds another child during the pass: c is still updated in this pass (it
    // was in the snapshot), late is not.
    b->onUpdate = [&](SpyNode&) {
        root->RemoveChild(*c);
        // late goes on stage at once and logs late.added, but is missing from this pass's snapshot
        // of children.
        root->AddChild(late, 0);
    };
    // a detaches itself in its own update.
    a->onUpdate = [&](SpyNode& self) { self.RemoveFromParent(); };

    root->UpdateNode(0.02f);
    // c.removed comes from b's update, yet c.update still comes last because the snapshot kept it;
    // a's removal follows its own update.
    EXPECT_EQ(journal, (std::vector<std::string>{"root.tween", "root.later1", "root.update", "b.update",
                                                 "c.removed", "late.added", "a.update", "a.removed",
                                                 "c.update"}));
    journal.clear();
    b->onUpdate = nullptr;
    root->UpdateNode(0.02f);
    // In the next pass later2 runs, a and c are gone, and late is updated.
    EXPECT_EQ(journal, (std::vector<std::string>{"root.later2", "root.update", "b.update", "late.update"}));
}

TEST_F(NodeTest, HiddenAndTransparentChildrenAreUpdatedButSwitchedOffOnesAreNot) {
    auto root = MakeRoot();
    auto hidden = Make("hidden");
    auto clear = Make("clear");
    auto off = Make("off");
    auto grandchild = Make("grandchild");
    hidden->SetVisible(false);
    clear->SetOpacityFloat(0);
    off->SetUpdating(false);
    clear->AddChild(grandchild);
    root->AddChild(hidden);
    root->AddChild(clear);
    root->AddChild(off);
    root->SetUpdateChildren(true);
    journal.clear();
    root->UpdateNode(0.1f);
    // Invisible and fully transparent children, and the transparent one's child, are all updated;
    // only the node with updating off is skipped.
    EXPECT_EQ(journal, (std::vector<std::string>{"root.update", "hidden.update", "clear.update", "grandchild.update"}));
    journal.clear();
    root->SetUpdateChildren(false);
    root->UpdateNode(0.1f);
    // With child updating off, only the root's own Update runs.
    EXPECT_EQ(journal, std::vector<std::string>{"root.update"});
}

TEST_F(NodeTest, ChildrenSortByLayerAndDrawAroundTheParent) {
    auto root = MakeRoot();
    std::vector<std::shared_ptr<SpyNode>> kids;
    int layers[] = {0, -1, 0, 2, -1};
    for (int i = 0; i < 5; ++i) {
        kids.push_back(Make("k" + std::to_string(i)));
        root->AddChild(kids.back(), layers[i]);
    }
    std::string order;
    for (const auto& child : root->Children()) {
        order += child->Name();
    }
    // Layers sort ascending and keep insertion order within a layer: -1 gives k1 then k4, 0 gives
    // k0 then k2, and 2 gives k3.
    EXPECT_EQ(order, "k1k4k0k2k3");

    // An invisible child below the parent is skipped and the walk goes on: hiding the first one
    // (k1) puts the other (k4) still before the parent, where a walk that stopped at the hidden
    // child would draw it after.
    kids[1]->SetVisible(false);
    VisualState rootState(Vector2{1, 1});
    // Each node needs a world state from its parent before it can draw, so the root and then each
    // child are refreshed by hand.
    root->RefreshTransformations(rootState);
    for (const auto& child : root->Children()) {
        child->RefreshTransformations(*root->GetVisualState());
    }
    journal.clear();
    root->DrawNode();
    // Negative layers draw before the parent and the rest after it; the hidden k1 is skipped
    // without ending the walk.
    EXPECT_EQ(journal, (std::vector<std::string>{"k4.draw", "root.draw", "k0.draw", "k2.draw", "k3.draw"}));
}

TEST_F(NodeTest, ChangeChildLayerResortsWithoutStageEventsAndFailsForAStranger) {
    auto root = MakeRoot();
    auto a = Make("a");
    auto b = Make("b");
    auto c = Make("c");
    root->AddChild(a, 0);
    root->AddChild(b, 1);
    root->AddChild(c, 2);
    journal.clear();
    // Moving a to layer 5 resorts the children to b, c, a.
    root->ChangeChildLayer(*a, 5);
    std::string order;
    for (const auto& child : root->Children()) {
        order += child->Name();
    }
    EXPECT_EQ(order, "bca");
    EXPECT_TRUE(journal.empty()) << "no stage events";

    auto stranger = Make("s");
    // A node that is not a child makes ChangeChildLayer throw.
    EXPECT_TRUE(ThrowsWithMessage<InvalidOperationException>([&] { root->ChangeChildLayer(*stranger, 3); },
                                                             "There is no such child in collection"));
    EXPECT_EQ(stranger->Layer(), 3) << "the layer was set before the failure";
}

TEST_F(NodeTest, RootVisibilityAndInteractionsLookAtEveryAncestor) {
    auto root = MakeRoot();
    auto parent = Make("parent");
    auto child = Make("child");
    parent->AddChild(child);
    EXPECT_FALSE(child->RootVisible()) << "off stage";
    // Off stage there is no root to reach, so both checks are false.
    EXPECT_FALSE(child->RootInteractionsEnabled());
    root->AddChild(parent);
    EXPECT_TRUE(child->RootVisible());
    EXPECT_TRUE(child->RootInteractionsEnabled());

    // Disabling interactions on an ancestor disables them below it but leaves visibility alone.
    parent->SetInteractionsEnabled(false);
    EXPECT_TRUE(child->RootVisible());
    EXPECT_FALSE(child->RootInteractionsEnabled());
    parent->SetInteractionsEnabled(true);

    root->SetVisible(false);  // the root itself counts
    EXPECT_FALSE(child->RootVisible());
    // A hidden root turns off interactions as well as visibility.
    EXPECT_FALSE(child->RootInteractionsEnabled());
}

TEST_F(NodeTest, TransparentSubtreeIsNotDrawnAndUnvisitedNodesWaitForAState) {
    auto root = MakeRoot();
    auto parent = Make("parent");
    auto child = Make("child");
    parent->AddChild(child);
    root->AddChild(parent);
    VisualState rootState(Vector2{1, 1});
    root->RefreshTransformations(rootState);
    parent->RefreshTransformations(*root->GetVisualState());
    journal.clear();
    root->DrawNode();  // child has no world state yet: skipped
    EXPECT_EQ(journal, (std::vector<std::string>{"root.draw", "parent.draw"}));
    child->RefreshTransformations(*parent->GetVisualState());
    parent->SetOpacityFloat(0);
    journal.clear();
    root->DrawNode();
    // Zero opacity on the parent skips it and its whole subtree, even though the child now has a
    // state.
    EXPECT_EQ(journal, (std::vector<std::string>{"root.draw"}));
}

TEST_F(NodeTest, ValueSettersClampAndMarkOnlyRealChanges) {
    auto node = Make("n");
    node->SetPosition({3, 4});
    node->RefreshMatrix();
    node->SetPosition({3, 4});
    // Setting the position it already has does not mark the matrix dirty.
    EXPECT_FALSE(node->MatrixDirty());
    node->SetScaleVec({2, 2});
    EXPECT_TRUE(node->MatrixDirty());
    EXPECT_EQ(node->Scale(), 2);
    node->SetScaleY(3);
    // Once X and Y scale differ, the single Scale getter throws.
    EXPECT_TRUE(ThrowsWithMessage<InvalidOperationException>([&] { (void)node->Scale(); },
                                                             "ScaleVec.X differs from ScaleVec.Y"));
    struct Case {
        float in, out;
    } cases[] = {{1.7f, 1}, {-0.3f, 0}, {0.25f, 0.25f}, {std::nanf(""), 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        node->SetOpacityFloat(c.in);
        EXPECT_EQ(node->OpacityFloat(), c.out);
    }
}

TEST_F(NodeTest, LocalMatrixIsScaleThenRotationThenTranslation) {
    auto node = Make("n");
    node->SetScaleVec({2, 3});
    node->SetRotation(std::numbers::pi_v<float> / 2);
    node->SetPosition({10, 20});
    node->RefreshMatrix();
    Vector2 p = node->LocalMatrix().Transform({1, 0});
    // (1, 0) scaled to (2, 0), turned a quarter towards +y to (0, 2), moved to (10, 22).
    EXPECT_NEAR(p.X, 10, 1e-5);
    EXPECT_NEAR(p.Y, 22, 1e-5);
    // Refreshing the matrix marks the transform as changed.
    EXPECT_TRUE(node->TransformChanged());
}

TEST_F(NodeTest, CallLatersRunOnePerUpdateOldestFirst) {
    auto node = Make("n");
    std::string order;
    for (char c : std::string("xyz")) {
        node->CallLater([&order, c](Node&) { order += c; });
    }
    for (int i = 0; i < 4; ++i) {
        node->UpdateNode(0);
        order += '|';
    }
    // The three queued calls run one per update, oldest first; the fourth update finds none.
    EXPECT_EQ(order, "x|y|z||");
}

TEST_F(NodeTest, AddingFailuresLeaveBothTreesUnchanged) {
    auto root = MakeRoot();
    auto other = Make("other");
    auto child = Make("child");
    root->AddChild(child);
    EXPECT_TRUE(ThrowsWithMessage<InvalidOperationException>([&] { root->AddChild(root); }, "Cannot add node to itself"));
    // Adding a node that already has a parent throws with both parents named; the child stays
    // under root and other stays empty.
    EXPECT_TRUE(ThrowsWithMessage<InvalidOperationException>(
        [&] { other->AddChild(child); },
        "node already added to display list node:Node type:SpyNode name:child current parent:Node type:SpyNode "
        "name:root new parent: Node type:SpyNode name:other"));
    EXPECT_EQ(child->Parent(), root.get());
    EXPECT_EQ(other->Children().Count(), 0u);
}

TEST_F(NodeTest, RemovingANonChildFailsAfterDetachingIt) {
    auto root = MakeRoot();
    auto stranger = Make("stranger");
    auto elsewhere = MakeRoot();
    elsewhere->AddChild(stranger);
    journal.clear();
    // Removing a node that is not a child first detaches it from its real parent, raising its
    // removed notification, and then throws, leaving it with no parent and no root.
    EXPECT_TRUE(ThrowsWithMessage<InvalidOperationException>([&] { root->RemoveChild(*stranger); },
                                                             "There is no such child in collection"));
    EXPECT_EQ(stranger->Parent(), nullptr);
    EXPECT_EQ(stranger->Root(), nullptr);
    EXPECT_EQ(journal, std::vector<std::string>{"stranger.removed"});
}

TEST_F(NodeTest, StageNotificationsArePreOrderAndNotRaisedBetweenRoots) {
    auto root = MakeRoot();
    auto parent = Make("parent");
    auto child = Make("child");
    parent->AddChild(child);
    int events = 0;
    parent->AddedToStageEvent().AddListener([&] { ++events; });
    root->AddChild(parent);
    // Per-node hooks reach parent before child, a pre-order walk, while the parent's stage event
    // fires once.
    EXPECT_EQ(journal, (std::vector<std::string>{"parent.added", "child.added"}));
    EXPECT_EQ(events, 1);
    journal.clear();
    auto secondRoot = MakeRoot();
    // Moving a subtree straight from one root to another raises no stage notifications.
    Node::SetRootAndDrawer(*parent, secondRoot.get(), nullptr);
    EXPECT_TRUE(journal.empty());
}

TEST_F(NodeTest, ConfigurationSources) {
    auto node = Make("n");
    auto main = std::make_shared<const StringDictionary>(StringDictionary{{"a", "1"}, {"b", "2"}});
    auto instance = std::make_shared<const StringDictionary>(StringDictionary{{"a", "9"}});
    node->SetMainConfig(main);
    node->SetInstanceConfig(instance);
    // Instance values override main ones key by key; keys only in main show through.
    EXPECT_EQ(node->Config()->At("a"), "9");
    EXPECT_EQ(node->Config()->At("b"), "2");
    // Clearing the main settings leaves only the instance values.
    node->SetMainConfig(nullptr);
    EXPECT_EQ(node->Config()->At("a"), "9");
    EXPECT_FALSE(node->Config()->ContainsKey("b"));
    // Setting main settings again after they were once set throws.
    EXPECT_TRUE(ThrowsWithMessage<InvalidOperationException>([&] { node->SetMainConfig(main); },
                                                             "Config reset not allowed"));
    auto fresh = Make("f");
    fresh->SetInstanceConfig(instance);
    // Instance settings alone serve as the whole configuration.
    EXPECT_EQ(fresh->Config()->At("a"), "9");

    // None clears the instance settings: the main ones show through again.
    auto reused = Make("r");
    reused->SetMainConfig(main);
    reused->SetInstanceConfig(instance);
    reused->SetInstanceConfig(nullptr);
    // Clearing the instance settings lets main's a = 1 show again.
    EXPECT_EQ(reused->Config()->At("a"), "1");
    auto bare = Make("b");
    bare->SetInstanceConfig(nullptr);
    // With neither source set, Config is null.
    EXPECT_EQ(bare->Config(), nullptr);
}

TEST_F(NodeTest, DisposeReachesTweenerAndEveryDescendantOnce) {
    struct Counting : Node {
        int* disposals;
        explicit Counting(int* d) : disposals(d) {}
        // Counts each disposal before passing it on to the base.
        void DisposeCore(bool disposing) override {
            ++*disposals;
            Node::DisposeCore(disposing);
        }
    };
    int disposals = 0;
    auto top = Node::Create<Counting>(&disposals);
    auto middle = Node::Create<Counting>(&disposals);
    middle->AddChild(Node::Create<Counting>(&disposals));
    top->AddChild(middle);
    top->Tweener().Start(1);
    top->Dispose();
    top->Dispose();
    // Disposing twice still counts the three nodes once each and empties the tweener.
    EXPECT_EQ(disposals, 3);
    EXPECT_EQ(top->Tweener().Count(), 0u);
    EXPECT_EQ(middle->Parent(), top.get());  // disposal does not detach
}

TEST_F(NodeTest, WorldStateFollowsParentsAndRefreshesOnlyWhatChanged) {
    auto root = MakeRoot();
    auto parent = Make("parent");
    auto child = Make("child");
    parent->AddChild(child);
    root->AddChild(parent);
    parent->SetPosition({10, 0});
    parent->SetOpacityFloat(0.5f);
    child->SetOpacityFloat(0.5f);
    child->SetColor(Graphics::Color(255, 0, 0, 255));
    parent->SetColor(Graphics::Color(128, 128, 128, 128));
    // The root state's axis signs (1, -1) pass unchanged to descendants.
    VisualState rootState(Vector2{1, -1});
    auto pass = [&] {
        root->RefreshTransformations(rootState);
        parent->RefreshTransformations(*root->GetVisualState());
        child->RefreshTransformations(*parent->GetVisualState());
    };
    pass();
    const VisualState& state = *child->GetVisualState();
    // Opacities multiply, 0.5 x 0.5 = 0.25; the child's red 255 is scaled by the parent's 128 to
    // 128, while alpha stays the child's 255.
    EXPECT_EQ(state.Opacity, 0.25f);
    EXPECT_EQ(state.Color, Graphics::Color(128, 0, 0, 255));
    EXPECT_EQ(state.AxisSigns, (Vector2{1, -1}));
    // M41 holds the parent's x offset of 10.
    EXPECT_EQ(state.Matrix.M41, 10);
    child->SetIgnoreParentOpacity(true);
    child->SetOwnColor(true);
    pass();
    // Ignoring parent opacity and keeping its own colour give the child back its 0.5 and pure red.
    EXPECT_EQ(state.Opacity, 0.5f);
    EXPECT_EQ(state.Color, Graphics::Color(255, 0, 0, 255));
}

TEST_F(NodeTest, GlobalToLocalNeedsTheStageAndInvertsTheWorldMatrix) {
    auto loose = Make("loose");
    // A node not on stage has no world matrix to invert, so this throws.
    EXPECT_TRUE(ThrowsWithMessage<InvalidOperationException>([&] { loose->GlobalToLocal({0, 0}, false); },
                                                             "Node is not on display list"));
    auto root = MakeRoot();
    auto child = Make("child");
    root->AddChild(child);
    child->SetPosition({100, 50});
    child->SetScale(0.5f);
    // World = local x 0.5 + (100, 50), so (300, 250) maps back to ((300 - 100) / 0.5, (250 - 50) /
    // 0.5) = (400, 400).
    Vector2 local = child->GlobalToLocal({300, 250}, true);
    EXPECT_FLOAT_EQ(local.X, 400);
    EXPECT_FLOAT_EQ(local.Y, 400);
}

TEST_F(NodeTest, TweensDriveNodeProperties) {
    auto node = Make("n");
    node->Tweener().Start(1).Tween(NodeValues::Opacity(), 0.0f).Tween(NodeValues::Position(), Vector2{10, 20});
    node->UpdateNode(0.5f);
    EXPECT_FLOAT_EQ(node->OpacityFloat(), 0.5f);
    // Halfway through the one-second tween, opacity has gone from 1 to 0.5 and position from (0,
    // 0) to (5, 10).
    EXPECT_EQ(node->Position(), (Vector2{5, 10}));
    NodeValues::VisibleLater().Set(*node, false);  // queued: takes effect in the node's next update
    EXPECT_TRUE(node->Visible());
    node->UpdateNode(0.1f);
    EXPECT_FALSE(node->Visible());
}

class SizedNode : public Node, public ISizeNode {
public:
    // A fixed 40 x 10 size, so the scaled size is that times ScaleVec.
    Vector2 Size() const override { return {40, 10}; }
};

TEST_F(NodeTest, ScaledSizeOfSizedNodesAndItsAccessor) {
    auto sized = Node::Create<SizedNode>();
    sized->SetScaleVec({2, 0.5f});
    // 40 x 2 = 80 and 10 x 0.5 = 5.
    EXPECT_EQ(ISizeNodeExtensions::ScaledSize(*sized), (Vector2{80, 5}));
    NodeValues::ScaledSize().Set(*sized, Vector2{20, 30});
    // Setting a scaled size divides by the size: 20 / 40 = 0.5 and 30 / 10 = 3.
    EXPECT_EQ(sized->ScaleVec(), (Vector2{0.5f, 3}));
    auto plain = Make("plain");
    // A node that is not an ISizeNode has no size to scale.
    EXPECT_THROW(ISizeNodeExtensions::ScaledSize(*plain), InvalidCastException);
}

}  // namespace
}  // namespace Pelmora2D::Visual
