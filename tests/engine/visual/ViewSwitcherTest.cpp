/*
 * Exercises ViewSwitcher, a node that keeps one current view as its child and replaces it on
 * request. A test View writes its stage entry and exit into a shared journal. The fixture logs the
 * switcher's before-show event and show action into the same journal, so each test can check the
 * exact order of steps. The cases cover the first view, repeating a view, switching with no hide
 * action, a hide that completes later, twice or at once, and a view set while a hide is pending.
 */
#include "engine/visual/ViewSwitcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Pelmora2D::Visual {
namespace {

// Journals its own stage entry and exit under its tag, interleaved with the switcher's entries.
class View : public Node {
public:
    View(std::string tag, std::vector<std::string>* journal) : tag_(std::move(tag)), journal_(journal) {}

protected:
    void OnAddedToStage() override { journal_->push_back(tag_ + ".added"); }
    void OnRemovedFromStage() override { journal_->push_back(tag_ + ".removed"); }

private:
    std::string tag_;
    std::vector<std::string>* journal_;
};

class ViewSwitcherTest : public ::testing::Test {
protected:
    ViewSwitcherTest() {
        // The stage is its own root, so the views the switcher attaches enter the stage and
        // journal their .added entries.
        stage->SetRoot(stage.get());
        stage->AddChild(switcher);
        switcher->BeforeShowEvent().AddListener([this] { journal.push_back("before-show"); });
        switcher->SetShowAction([this](Node& view) { journal.push_back("show " + view.Name()); });
    }

    NodePtr MakeView(const std::string& tag) {
        auto view = Node::Create<View>(tag, &journal);
        view->SetName(tag);
        return view;
    }

    std::vector<std::string> journal;
    NodePtr stage = Node::Create<Node>();
    std::shared_ptr<ViewSwitcher> switcher = Node::Create<ViewSwitcher>();
};

TEST_F(ViewSwitcherTest, TheFirstViewIsShownAtOnceAndTheSameViewAgainDoesNothing) {
    auto a = MakeView("a");
    // Interactions start off so the test can see the switcher turn them on when it shows the view.
    a->SetInteractionsEnabled(false);
    switcher->SetCurrentView(a);
    EXPECT_EQ(journal, (std::vector<std::string>{"before-show", "a.added", "show a"}));
    EXPECT_TRUE(a->InteractionsEnabled());
    switcher->SetCurrentView(a);
    // Setting the view that is already current adds no entry.
    EXPECT_EQ(journal.size(), 3u);
}

TEST_F(ViewSwitcherTest, WithoutHideActionTheSwitchHappensInOneCall) {
    auto a = MakeView("a");
    auto b = MakeView("b");
    switcher->SetCurrentView(a);
    journal.clear();
    switcher->SetCurrentView(b);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.removed", "before-show", "b.added", "show b"}));
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_FALSE(a->IsDisposed());
    // The old view is detached but not disposed, with its interactions turned off.
    EXPECT_FALSE(a->InteractionsEnabled());
}

TEST_F(ViewSwitcherTest, TheOldViewStaysOnStageWithoutInteractionsUntilTheHideCompletes) {
    Action done;
    // The hide action keeps the callback instead of calling it, so the hide stays pending until
    // the test calls done.
    switcher->SetHideAction([&](Node& view, Action callback) {
        journal.push_back("hide " + view.Name());
        done = callback;
    });
    auto a = MakeView("a");
    auto b = MakeView("b");
    switcher->SetCurrentView(a);
    journal.clear();
    switcher->SetCurrentView(b);
    EXPECT_EQ(journal, (std::vector<std::string>{"hide a"}));
    EXPECT_EQ(a->Parent(), switcher.get());
    EXPECT_FALSE(a->InteractionsEnabled());
    EXPECT_EQ(b->Parent(), nullptr);
    // CurrentView already names b while a is still hiding and b is not yet attached.
    EXPECT_EQ(switcher->CurrentView(), b);

    done();
    EXPECT_EQ(journal, (std::vector<std::string>{"hide a", "a.removed", "before-show", "b.added", "show b"}));
    done();  // a second call changes nothing
    EXPECT_EQ(journal.size(), 5u);
}

TEST_F(ViewSwitcherTest, AViewSetDuringAHideReplacesTheOneWaitingToBeShown) {
    Action done;
    switcher->SetHideAction([&](Node& view, Action callback) {
        journal.push_back("hide " + view.Name());
        done = callback;
    });
    auto a = MakeView("a");
    auto b = MakeView("b");
    auto c = MakeView("c");
    switcher->SetCurrentView(a);
    // b is set during a's hide and c replaces it before the hide ends, so b is never attached.
    switcher->SetCurrentView(b);
    switcher->SetCurrentView(c);
    journal.clear();
    done();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.removed", "before-show", "c.added", "show c"}));
    EXPECT_EQ(b->Parent(), nullptr);
    EXPECT_EQ(switcher->Children().Count(), 1u);
}

TEST_F(ViewSwitcherTest, AHideThatCompletesAtOnceSwitchesInTheSameCall) {
    // A hide action that calls back at once completes the whole switch before SetCurrentView
    // returns.
    switcher->SetHideAction([](Node&, Action callback) { callback(); });
    auto a = MakeView("a");
    auto b = MakeView("b");
    switcher->SetCurrentView(a);
    switcher->SetCurrentView(b);
    EXPECT_EQ(switcher->Children().Count(), 1u);
    EXPECT_EQ(switcher->Children()[0], b);
    EXPECT_FALSE(switcher->Hiding());
}

}  // namespace
}  // namespace Pelmora2D::Visual
