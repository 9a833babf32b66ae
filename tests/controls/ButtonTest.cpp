#include "controls/Button.h"

#include <gtest/gtest.h>

#include "engine/input/Touch.h"
#include "engine/visual/Node.h"
#include "tests/controls/ControlsFixture.h"

namespace Velvane::Controls {
namespace {

using Pelmora2D::Visual::Node;

class ButtonTest : public Testing::ControlsFixture {
protected:
    std::shared_ptr<Button> MakeButton() {
        auto button = Node::Create<Button>("menu/McButtonBackground", "menu/McButtonPressed", "menu/McPauseIcon");
        button->TouchEndEvent().AddListener(Pelmora2D::ActionOf<Pelmora2D::Visual::NodeTouch>(
            [this](Pelmora2D::Visual::NodeTouch) { ++clicks; }));
        return button;
    }

    int clicks = 0;
    Pelmora2D::Input::Touch touch;
};

TEST_F(ButtonTest, ATouchThatBeginsAndEndsOnAnEnabledButtonClicksOnce) {
    auto button = MakeButton();
    EXPECT_TRUE(button->Clickable());
    ASSERT_TRUE(button->TouchBegin(touch));
    EXPECT_TRUE(button->Pressed());
    EXPECT_TRUE(button->PressedSprite()->Visible());
    button->TouchEnd(touch);
    EXPECT_FALSE(button->Pressed());
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ADisabledButtonRefusesTouchesAndOneDisabledDuringItsTouchDoesNotClick) {
    auto button = MakeButton();
    button->SetEnabled(false);
    EXPECT_FALSE(button->TouchBegin(touch));

    button->SetEnabled(true);
    ASSERT_TRUE(button->TouchBegin(touch));
    button->SetEnabled(false);
    button->TouchEnd(touch);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, TakesItsBaseScaleWhenItGoesOnStage) {
    auto button = MakeButton();
    button->SetBaseScale(1.3f);
    game.Root().AddChild(button);
    EXPECT_EQ(button->ScaleVec(), (Pelmora2D::Vector2{1.3f, 1.3f}));
    ASSERT_NE(button->IconSprite(), nullptr);
}

}  // namespace
}  // namespace Velvane::Controls
