#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "controls/Button.h"
#include "controls/ClickListener.h"
#include "controls/RadialSprite.h"
#include "controls/ToggleButton.h"
#include "engine/input/Touch.h"
#include "engine/visual/ClickableLayer.h"
#include "tests/controls/ControlsFixture.h"

namespace Velvane::Controls {
namespace {

using Pelmora2D::Vector2;
using Pelmora2D::Input::Touch;
using Pelmora2D::Visual::Node;
using Testing::ControlsFixture;

// Buttons on a clickable layer of the shown screen, pressed by scripted fingers through the
// engine's touch controller and clickable-sprite listener.
class ButtonTest : public ControlsFixture {
protected:
    ButtonTest() { screen->AddChild(layer, 0); }

    template <class T = Button>
    std::shared_ptr<T> AddButton(Vector2 position, int* counter, float baseScale = 1) {
        auto button = Node::Create<T>("menu/McButtonBackground", "menu/McButtonPressed", "menu/McPauseIcon");
        button->SetBaseScale(baseScale);
        button->SetPosition(position);
        button->TouchEndEvent().AddListener(Pelmora2D::ActionOf<Pelmora2D::Visual::NodeTouch>(
            [counter](Pelmora2D::Visual::NodeTouch) { ++*counter; }));
        layer->AddChild(button, 0);
        return button;
    }

    std::shared_ptr<Pelmora2D::Visual::ClickableLayer> layer =
        Node::Create<Pelmora2D::Visual::ClickableLayer>();
    int clicks = 0;
};

TEST_F(ButtonTest, ATapClicksOnceWithAButtonSoundAndThePressedLookComesAndGoes) {
    auto button = AddButton({300, 300}, &clicks, 1.3f);
    Step();
    EXPECT_EQ(button->ScaleVec(), (Vector2{1.3f, 1.3f}));

    TouchDown(1, {300, 300});
    Step();
    EXPECT_TRUE(button->Pressed());
    EXPECT_TRUE(button->PressedSprite()->Visible());
    // Both the growth and the pressed look take 0.1 s.
    StepSeconds(0.12f);
    EXPECT_FLOAT_EQ(button->Scale(), 1.1f * 1.3f);
    EXPECT_EQ(button->PressedSprite()->OpacityFloat(), 1.0f);
    EXPECT_EQ(clicks, 0);

    TouchUp(1);
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->Pressed());
    ASSERT_EQ(audio.Sounds.size(), 1u);
    EXPECT_EQ(audio.Sounds[0].Volume, 0.7f);
    const std::string sound = SoundsPlayed()[0];
    EXPECT_TRUE(sound == "newClip" || sound == "newClip1") << sound;
    // The pressed look stays 0.2 s, then fades out over 0.3 s and hides; the button shrinks back
    // over 0.1 s from the end of the wait.
    StepSeconds(0.15f);
    EXPECT_TRUE(button->PressedSprite()->Visible());
    EXPECT_EQ(button->PressedSprite()->OpacityFloat(), 1.0f);
    EXPECT_FLOAT_EQ(button->Scale(), 1.1f * 1.3f);
    StepSeconds(0.3f);
    EXPECT_TRUE(button->PressedSprite()->Visible());
    EXPECT_GT(button->PressedSprite()->OpacityFloat(), 0.0f);
    EXPECT_LT(button->PressedSprite()->OpacityFloat(), 0.5f);
    EXPECT_FLOAT_EQ(button->Scale(), 1.3f);
    StepSeconds(0.1f);
    EXPECT_FALSE(button->PressedSprite()->Visible());
    EXPECT_FLOAT_EQ(button->Scale(), 1.3f);
    Step(30);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, OnlyTheFirstClickOfALayerCountsEvenInTheSameFrame) {
    int other = 0;
    auto first = AddButton({300, 300}, &clicks);
    auto second = AddButton({500, 300}, &other);
    first->DisableLayerOnClick(layer);
    second->DisableLayerOnClick(layer);
    TouchDown(1, {300, 300});
    TouchDown(2, {500, 300});
    Step();
    EXPECT_TRUE(first->Pressed());
    EXPECT_TRUE(second->Pressed());
    TouchUp(1);
    TouchUp(2);
    Step();
    EXPECT_EQ(clicks + other, 1);
    EXPECT_FALSE(layer->InteractionsEnabled());
    Tap({300, 300});
    Tap({500, 300});
    EXPECT_EQ(clicks + other, 1);
}

TEST_F(ButtonTest, ADisabledButtonRefusesTouchesAndOneDisabledDuringItsTouchDoesNotClick) {
    auto button = AddButton({300, 300}, &clicks);
    button->SetEnabled(false);
    TouchDown(1, {300, 300});
    Step();
    EXPECT_FALSE(button->Pressed());
    TouchUp(1);
    Step();

    button->SetEnabled(true);
    TouchDown(1, {300, 300});
    Step();
    EXPECT_TRUE(button->Pressed());
    button->SetEnabled(false);
    TouchUp(1);
    Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(audio.Sounds.empty());
}

TEST_F(ButtonTest, AHoldMustLastItsDurationWithTheFingerStill) {
    struct Case {
        const char* name;
        float seconds;   // held before the finger goes up
        float drift;     // units of the pressed button (grown by 1.1) the finger moves after a second
        bool comeBack;   // and moves back half a second later
        int clicksHeld;  // clicks before the finger goes up
        int completed;   // HoldCompleted events
    };
    const Case cases[] = {
        {"released early", 2.9f, 0, false, 0, 0},    {"held still", 3.1f, 0, false, 1, 1},
        {"drifted away", 3.5f, 16, false, 0, 0},     {"drifted and came back", 3.5f, 16, true, 0, 0},
        {"drifted a little", 3.5f, 14, false, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int caseClicks = 0;
        int completed = 0;
        auto button = AddButton({300, 300}, &caseClicks);
        button->SetHoldDuration(3);
        button->HoldCompleted().AddListener(
            Pelmora2D::ActionOf<Touch*>([&completed](Touch*) { ++completed; }));
        TouchDown(1, {300, 300});
        Step();
        EXPECT_TRUE(button->HoldRunning());
        StepSeconds(1);
        if (c.drift > 0) {
            TouchDown(1, {300 + c.drift * 1.1f, 300});
            Step();
            if (c.comeBack) {
                StepSeconds(0.5f);
                TouchDown(1, {300, 300});
            }
        }
        StepSeconds(c.seconds - 1 - (c.drift > 0 ? 1.0f / 60 : 0) - (c.comeBack ? 0.5f : 0));
        EXPECT_EQ(caseClicks, c.clicksHeld);
        EXPECT_EQ(completed, c.completed);
        TouchUp(1);
        Step();
        EXPECT_EQ(caseClicks, c.clicksHeld);
        EXPECT_EQ(completed, c.completed);
        EXPECT_FALSE(button->HoldRunning());
        button->RemoveFromParent();
        StepSeconds(0.6f);
    }
}

TEST_F(ButtonTest, HoldRemainingCountsDownWhileTheHoldRuns) {
    auto button = AddButton({300, 300}, &clicks);
    EXPECT_EQ(button->HoldRemaining(), 0.0f);
    button->SetHoldDuration(3);
    TouchDown(1, {300, 300});
    // The touch begins in the first frame, whose node pass already counts it.
    Step(60);
    EXPECT_NEAR(button->HoldRemaining(), 2.0f, 1e-4f);
    EXPECT_EQ(button->HoldTarget(), 3.0f);
    // A longer duration set meanwhile counts from the next touch.
    button->SetHoldDuration(5);
    EXPECT_EQ(button->HoldTarget(), 3.0f);
}

TEST_F(ButtonTest, AToggleShowsItsOverlayWhilePressedAndKeepsItOnlyWhenToggled) {
    auto toggle = AddButton<ToggleButton>({300, 300}, &clicks);
    toggle->CreateToggle("menu/McDisabledIcon");
    bool toggledAtClick = false;
    toggle->TouchEndEvent().AddListener(Pelmora2D::ActionOf<Pelmora2D::Visual::NodeTouch>(
        [&](Pelmora2D::Visual::NodeTouch) { toggledAtClick = toggle->Toggled(); }));
    TouchDown(1, {300, 300});
    Step();
    EXPECT_TRUE(toggle->Overlay()->Visible());
    TouchUp(1);
    Step();
    EXPECT_TRUE(toggle->Toggled());
    EXPECT_TRUE(toggledAtClick);
    StepSeconds(0.5f);
    EXPECT_TRUE(toggle->Overlay()->Visible());
    EXPECT_EQ(toggle->Overlay()->OpacityFloat(), 1.0f);

    // Untoggled, the overlay fades out over 0.2 s from the release and hides.
    Tap({300, 300});
    EXPECT_FALSE(toggle->Toggled());
    StepSeconds(0.15f);
    EXPECT_TRUE(toggle->Overlay()->Visible());
    StepSeconds(0.1f);
    EXPECT_FALSE(toggle->Overlay()->Visible());
    EXPECT_EQ(clicks, 2);
}

// A button that marks its touches as handled (the main menu's switches over the carousel's swipes)
// keeps them from the listeners after it; one that does not shares them. Each press raises the
// touch-begin event once.
TEST_F(ButtonTest, AButtonThatMarksItsTouchesKeepsThemFromTheListenersAfterIt) {
    auto button = AddButton({300, 300}, &clicks);
    int begins = 0;
    button->TouchBeginEvent().AddListener(
        Pelmora2D::ActionOf<Pelmora2D::Visual::NodeTouch>([&](Pelmora2D::Visual::NodeTouch) { ++begins; }));
    ClickListener below(-1);
    int belowClicks = 0;
    below.Click().AddListener(Pelmora2D::Action([&] { ++belowClicks; }));
    for (const bool mark : {false, true}) {
        SCOPED_TRACE(mark);
        button->SetMarkTouchHandled(mark);
        const int before = belowClicks;
        Tap({300, 300});
        EXPECT_EQ(belowClicks - before, mark ? 0 : 1);
        StepSeconds(0.5f);
    }
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(begins, 2);
}

// Taps quicker than the overlay's fades, and a finger that slides off: the overlay shows exactly
// while the switch is toggled or pressed.
TEST_F(ButtonTest, AToggleShowsItsOverlayExactlyWhileToggledOrPressedWhateverTheTouches) {
    auto toggle = AddButton<ToggleButton>({300, 300}, &clicks);
    toggle->CreateToggle("menu/McDisabledIcon");
    // On, off and on again within a tenth of a second: the overlay ends shown.
    for (int tap = 0; tap < 3; ++tap) {
        Tap({300, 300});
    }
    ASSERT_TRUE(toggle->Toggled());
    StepSeconds(0.5f);
    EXPECT_TRUE(toggle->Overlay()->Visible());
    EXPECT_EQ(toggle->Overlay()->OpacityFloat(), 1.0f);
    Tap({300, 300});
    StepSeconds(0.5f);
    ASSERT_FALSE(toggle->Toggled());
    EXPECT_FALSE(toggle->Overlay()->Visible());

    // Pressed, the overlay shows; the finger slides off the switch and it goes, nothing toggled.
    TouchDown(1, {300, 300});
    StepSeconds(0.3f);
    EXPECT_TRUE(toggle->Overlay()->Visible());
    TouchDown(1, {300, 450});
    StepSeconds(0.5f);
    EXPECT_FALSE(toggle->Overlay()->Visible());
    TouchUp(1);
    Step();
    EXPECT_FALSE(toggle->Toggled());
    EXPECT_EQ(clicks, 4);
}

TEST_F(ButtonTest, AHoldRevealDrawsTheButtonAgainAboveIt) {
    auto button = AddButton({300, 300}, &clicks);
    button->SetOpacityFloat(0.8f);
    button->ShowHoldReveal(0, 1);
    EXPECT_EQ(button->Reveal(), nullptr);
    button->ShowHoldReveal(0.25f, 0.5f);
    ASSERT_NE(button->Reveal(), nullptr);
    EXPECT_TRUE(button->Reveal()->Visible());
    EXPECT_TRUE(button->Reveal()->IgnoreParentOpacity());
    EXPECT_FLOAT_EQ(button->Reveal()->OpacityFloat(), 0.4f);
    ASSERT_EQ(button->Reveal()->Children().Count(), 3u);
    auto background = std::dynamic_pointer_cast<RadialSprite>(button->Reveal()->Children()[0]);
    auto pressed = std::dynamic_pointer_cast<RadialSprite>(button->Reveal()->Children()[1]);
    ASSERT_TRUE(background && pressed);
    EXPECT_EQ(background->Progress(), 0.25f);
    EXPECT_FALSE(pressed->Visible());
    button->ShowHoldReveal(-1, 1);
    EXPECT_FALSE(button->Reveal()->Visible());
}

// A unit square with texture coordinates equal to its positions: each vertex shows its (u, v).
RadialQuad UnitQuad(float progress) {
    RadialQuad quad;
    quad.RefreshTransformation(Pelmora2D::Matrix4x4::Identity(), {0, 0}, {1, 1});
    quad.RefreshTextureRect({0, 0, 1, 1}, {1, 1});
    quad.RefreshColor(Pelmora2D::Graphics::Color(10, 20, 30));
    quad.SetProgress(progress);
    return quad;
}

TEST(RadialQuadTest, TheSweepIsCutAtTheCornersIntoAtMostFiveTriangles) {
    const struct {
        float progress;
        std::size_t segments;
    } cases[] = {{0, 0}, {-1, 0}, {0.1f, 1}, {0.125f, 1}, {0.2f, 2}, {0.5f, 3}, {0.9f, 5}, {1, 5}, {3, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progress);
        RadialQuad quad = UnitQuad(c.progress);
        EXPECT_EQ(quad.BuildSegments(), c.segments);
    }
}

TEST(RadialQuadTest, AnEighthIsOneTriangleFromTheCentreOverTheTopEdgeToTheSecondCorner) {
    RadialQuad quad = UnitQuad(0.125f);
    ASSERT_EQ(quad.BuildSegments(), 1u);
    const auto& v = quad.Segment(0).Vertices();
    EXPECT_EQ(v[0].Position, (Pelmora2D::Vector3{0.5f, 0.5f, 0}));
    EXPECT_EQ(v[1].Position, (Pelmora2D::Vector3{0.5f, 0, 0}));
    EXPECT_FLOAT_EQ(v[2].Position.X, 1);
    EXPECT_NEAR(v[2].Position.Y, 0, 1e-6f);
    EXPECT_EQ(v[3], v[1]);
    EXPECT_FLOAT_EQ(v[2].TextureCoordinate.X, 1);
    EXPECT_NEAR(v[2].TextureCoordinate.Y, 0, 1e-6f);
    EXPECT_EQ(v[0].Color, Pelmora2D::Graphics::Color(10, 20, 30));
}

TEST(RadialQuadTest, AWholeTurnEndsWhereItBeganAfterEveryCorner) {
    RadialQuad quad = UnitQuad(1);
    ASSERT_EQ(quad.BuildSegments(), 5u);
    const Vector2 corners[] = {{1, 0}, {1, 1}, {0, 1}, {0, 0}};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& end = quad.Segment(i).Vertices()[2].Position;
        EXPECT_NEAR(end.X, corners[i].X, 1e-6f) << i;
        EXPECT_NEAR(end.Y, corners[i].Y, 1e-6f) << i;
    }
    const auto& last = quad.Segment(4).Vertices()[2].Position;
    EXPECT_NEAR(last.X, 0.5f, 1e-6f);
    EXPECT_NEAR(last.Y, 0, 1e-6f);
}

}  // namespace
}  // namespace Velvane::Controls
