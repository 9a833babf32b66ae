#include "controls/CoveredButtons.h"

#include <gtest/gtest.h>

#include "controls/Button.h"
#include "engine/input/Touch.h"
#include "engine/visual/ClickableLayer.h"
#include "tests/controls/ControlsFixture.h"

namespace Velvane::Controls {
namespace {

using Pelmora2D::Vector2;
using Pelmora2D::Visual::Node;
using Testing::ControlsFixture;
using Testing::FakePlayScreen;

// A button held by the covered-buttons watcher of a play screen whose answer the test sets; the
// level layer is moved and scaled so that the box asked for shows the conversion.
class CoveredButtonsTest : public ControlsFixture {
protected:
    CoveredButtonsTest() {
        play.levelLayer->SetPosition({100, 50});
        play.levelLayer->SetScale(2);
        screen->AddChild(play.levelLayer, 0);
        screen->AddChild(covered, 0);
        screen->AddChild(layer, 15);
        button->SetBaseScale(1.25f);
        button->SetPosition({400, 300});
        button->TouchEndEvent().AddListener(
            Pelmora2D::ActionOf<Pelmora2D::Visual::NodeTouch>([this](Pelmora2D::Visual::NodeTouch) { ++clicks; }));
        holder = covered->Hold(button);
        layer->AddChild(holder, 0);
    }

    FakePlayScreen play;
    std::shared_ptr<CoveredButtons> covered = Node::Create<CoveredButtons>(play);
    std::shared_ptr<Pelmora2D::Visual::ClickableLayer> layer = Node::Create<Pelmora2D::Visual::ClickableLayer>();
    std::shared_ptr<Button> button =
        Node::Create<Button>("menu/McButtonBackground", "menu/McButtonPressed", "menu/McPauseIcon");
    std::shared_ptr<Node> holder;
    int clicks = 0;
};

TEST_F(CoveredButtonsTest, TheLevelBoxUnderTheButtonIsAskedInMetres) {
    Step();
    EXPECT_EQ(button->Parent(), holder.get());
    EXPECT_EQ(covered->Count(), 1u);
    ASSERT_FALSE(play.queries.empty());
    // The 64-unit button at 1.25 spans 40 units each way of (400, 300); the level layer halves
    // that from (100, 50), and a metre is 30 level units.
    const auto [lower, upper] = play.queries.back();
    EXPECT_NEAR(lower.X, (360 - 100) / 2.0f / 30, 1e-4f);
    EXPECT_NEAR(lower.Y, (260 - 50) / 2.0f / 30, 1e-4f);
    EXPECT_NEAR(upper.X, (440 - 100) / 2.0f / 30, 1e-4f);
    EXPECT_NEAR(upper.Y, (340 - 50) / 2.0f / 30, 1e-4f);
    EXPECT_EQ(button->HoldDuration(), 0.0f);
    EXPECT_EQ(holder->OpacityFloat(), 1.0f);

    // A hidden button is never covered, and nothing is asked for it.
    play.covered = true;
    button->SetVisible(false);
    play.queries.clear();
    Step();
    EXPECT_TRUE(play.queries.empty());
    EXPECT_EQ(button->HoldDuration(), 0.0f);
}

// A finger that comes down as the button becomes covered holds it; while the hold runs the button
// is dimmed to a quarter at once, not over the fade.
TEST_F(CoveredButtonsTest, AHoldThatBeginsAsTheButtonIsCoveredDimsItAtOnce) {
    play.covered = true;
    Step();
    EXPECT_NEAR(holder->OpacityFloat(), 1 - 1.0f / 18, 1e-5f);
    TouchDown(1, {400, 300});
    Step();
    ASSERT_TRUE(button->HoldRunning());
    EXPECT_EQ(holder->OpacityFloat(), 0.25f);
    TouchUp(1);
    Step();
}

TEST_F(CoveredButtonsTest, ACoveredButtonFadesToAQuarterAndNeedsItsHoldWhichTakesTheTouch) {
    play.covered = true;
    Step();
    EXPECT_EQ(button->HoldDuration(), 3.0f);
    // From 1 to 0.25 at 1/18 a frame: 14 frames.
    Step(6);
    EXPECT_NEAR(holder->OpacityFloat(), 1 - 7.0f / 18, 1e-5f);
    Step(7);
    EXPECT_EQ(holder->OpacityFloat(), 0.25f);

    TouchDown(1, {400, 300});
    Step(2);
    ASSERT_TRUE(button->HoldRunning());
    ASSERT_NE(button->Reveal(), nullptr);
    EXPECT_TRUE(button->Reveal()->Visible());
    StepSeconds(1.5f);
    EXPECT_EQ(holder->OpacityFloat(), 0.25f);
    EXPECT_EQ(clicks, 0);
    StepSeconds(1.6f);
    EXPECT_EQ(clicks, 1);
    ASSERT_EQ(play.released.size(), 1u);
    TouchUp(1);
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->Reveal()->Visible());

    // Uncovered again, the holder comes back to full opacity and a tap clicks.
    play.covered = false;
    StepSeconds(0.4f);
    EXPECT_EQ(holder->OpacityFloat(), 1.0f);
    Tap({400, 300});
    EXPECT_EQ(clicks, 2);
}

TEST(CoveredButtonsThrobTest, TheSweepDimsTwiceInTheLastHalfSecond) {
    const struct {
        float remaining;
        float factor;
    } cases[] = {{3, 1}, {0.5f, 1}, {0.375f, 0.5f}, {0.25f, 1}, {0.125f, 0.5f}, {0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remaining);
        EXPECT_NEAR(CoveredButtons::Throb(c.remaining), c.factor, 1e-6f);
    }
}

}  // namespace
}  // namespace Velvane::Controls
