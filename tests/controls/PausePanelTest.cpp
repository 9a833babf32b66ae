#include "controls/PausePanel.h"

#include <gtest/gtest.h>

#include "controls/FinishView.h"
#include "controls/IPlayScreenControls.h"

namespace Velvane::Controls {
namespace {

class FakeScreen : public IPlayScreenControls {
public:
    int ChapterIndex() const override { return 0; }
    bool Paused() const override { return paused; }
    void SetPaused(bool value) override { paused = value; }
    void Back() override {}
    void Skip() override {}
    bool paused = true;
};

TEST(PausePanelTest, OpensAndClosesOnceAndClosingResumesThePlayScreen) {
    FakeScreen screen;
    auto panel = Pelmora2D::Visual::Node::Create<PausePanel>(screen);
    EXPECT_FALSE(panel->Visible());
    panel->Hide();
    EXPECT_TRUE(screen.paused);

    panel->Show();
    panel->Show();
    EXPECT_TRUE(panel->Shown());
    EXPECT_TRUE(panel->Visible());
    panel->Hide();
    EXPECT_FALSE(panel->Shown());
    EXPECT_FALSE(panel->Visible());
    EXPECT_FALSE(screen.paused);
}

TEST(FinishViewTest, ShowKeepsTheResultItShows) {
    auto view = Pelmora2D::Visual::Node::Create<FinishView>();
    view->Show({3, 1}, 2, 2500, 41.5f, true);
    EXPECT_TRUE(view->Shown());
    EXPECT_EQ(view->Position(), (Content::LevelPosition{3, 1}));
    EXPECT_EQ(view->Stars(), 2);
    EXPECT_EQ(view->Score(), 2500);
    EXPECT_TRUE(view->Improved());
}

}  // namespace
}  // namespace Velvane::Controls
