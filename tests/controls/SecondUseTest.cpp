// Controls used a second time look as they did the first time: each is played, set back (hidden,
// released, untoggled) and played again, and the frames drawn at the same moments of both plays are
// the same pixels.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/Button.h"
#include "controls/CoveredButtons.h"
#include "controls/PausePanel.h"
#include "controls/ToggleButton.h"
#include "engine/visual/ClickableLayer.h"
#include "tests/controls/ControlsFixture.h"
#include "tests/support/FrameStrip.h"

namespace Velvane::Controls {
namespace {

using Pelmora2D::Vector2;
using Pelmora2D::Visual::Node;
using Testing::ControlsFixture;
using Testing::FakePlayScreen;

class SecondUseTest : public ControlsFixture {
protected:
    // Cuts the drawn frame to the CanvasWidth by CanvasHeight area from the origin, the part
    // compared between plays.
    Gfx::Bitmap Picture() { return Velvane::Testing::Crop(DrawFrame(), 0, 0, CanvasWidth, CanvasHeight); }

    // A button of the pause panel's art on a clickable layer in the middle of the screen.
    template <class T>
    std::shared_ptr<T> MakeButton() {
        // The clickable layer at z-order 15 is what takes the touches for the button placed on it.
        auto layer = Node::Create<Pelmora2D::Visual::ClickableLayer>();
        screen->AddChild(layer, 15);
        auto button = Node::Create<T>("menu/McButtonBackground", "menu/McButtonPressed", "menu/McSoundIcon");
        // Doubled in size and centred on kMiddle, so touches at kMiddle land on it.
        button->SetBaseScale(2);
        button->SetPosition(kMiddle);
        layer->AddChild(button, 0);
        return button;
    }

    // One play of a new button: held 0.3 s (its pressed look drawn), then let go for the seconds
    // before the next play presses it again.
    std::function<void(std::vector<Gfx::Bitmap>&)> PressThenRelease(float releasedSeconds) {
        // Each call builds its own button; the returned play captures it by value, so it outlives
        // this call.
        auto button = MakeButton<Button>();
        // Only the held frame is kept; releasedSeconds sets the state the next press starts from,
        // 0.1 s or 0.35 s in the two rows that use this.
        return [this, button, releasedSeconds](std::vector<Gfx::Bitmap>& frames) {
            TouchDown(1, kMiddle);
            StepSeconds(0.3f);
            frames.push_back(Picture());
            TouchUp(1);
            StepSeconds(releasedSeconds);
        };
    }

    // Every touch and position uses this point, so the control under test is always the one hit.
    static constexpr Vector2 kMiddle{533, 300};
};

TEST_F(SecondUseTest, EachControlPlayedAgainLooksAsItDidTheFirstTime) {
    struct Row {
        const char* name;
        // Builds the control; returns one play, which draws its chosen frames into the list.
        std::function<std::function<void(std::vector<Gfx::Bitmap>&)>()> build;
    };
    // One fake play screen serves the panel row and the covered-button row.
    FakePlayScreen play;
    // Kept outside the rows because the plays capture by reference and run after build has
    // returned; toggle is also read after the loop.
    std::shared_ptr<PausePanel> panel;
    std::shared_ptr<ToggleButton> toggle;
    const Row rows[] = {
        {"the pause panel shown, hidden and shown again",
         [&] {
             // build makes the control once; the play it returns runs twice on that same control.
             panel = Node::Create<PausePanel>(play);
             screen->AddChild(panel, 15);
             panel->SetLevelIndex(1);
             // One frame 0.2 s into the entrance and one a second later, once settled; the hide
             // and its second return the panel to hidden before the next play.
             return [&](std::vector<Gfx::Bitmap>& frames) {
                 panel->Show();
                 StepSeconds(0.2f);
                 frames.push_back(Picture());
                 StepSeconds(1.0f);
                 frames.push_back(Picture());
                 panel->Hide();
                 StepSeconds(1.0f);
             };
         }},
        {"a button tapped twice",
         [&] {
             auto button = MakeButton<Button>();
             // button is captured by value, so the play keeps it alive after build returns.
             return [&, button](std::vector<Gfx::Bitmap>& frames) {
                 TouchDown(1, kMiddle);
                 StepSeconds(0.1f);
                 frames.push_back(Picture());
                 TouchUp(1);
                 StepSeconds(0.1f);
                 frames.push_back(Picture());
                 // A second after release the button has settled, so this frame shows its resting
                 // look.
                 StepSeconds(1.0f);
                 frames.push_back(Picture());
             };
         }},
        {"a button pressed again before its release shows", [&] { return PressThenRelease(0.1f); }},
        {"a button pressed again while its pressed look fades", [&] { return PressThenRelease(0.35f); }},
        {"a switch tapped on and off, twice",
         [&] {
             toggle = MakeButton<ToggleButton>();
             toggle->CreateToggle("menu/McDisabledIcon");
             return [&](std::vector<Gfx::Bitmap>& frames) {
                 // Two taps per play leave the switch off, so the second play starts from the same
                 // state as the first.
                 for (int tap = 0; tap < 2; ++tap) {
                     Tap(kMiddle);
                     StepSeconds(0.6f);
                     frames.push_back(Picture());
                 }
             };
         }},
        {"a covered button held to the end, then held again",
         [&] {
             // CoveredButtons is built on the fake play screen, so its covered flag is set and its
             // level layer is put on the screen first.
             play.covered = true;
             screen->AddChild(play.levelLayer, 0);
             auto covered = Node::Create<CoveredButtons>(play);
             screen->AddChild(covered, 0);
             auto layer = Node::Create<Pelmora2D::Visual::ClickableLayer>();
             screen->AddChild(layer, 15);
             auto button = Node::Create<Button>("menu/McButtonBackground", "menu/McButtonPressed", "menu/McPauseIcon");
             button->SetPosition(kMiddle);
             // The button is added through Hold on the covered buttons; half a second lets the
             // setup settle before the first play.
             layer->AddChild(covered->Hold(button), 0);
             StepSeconds(0.5f);
             return [&](std::vector<Gfx::Bitmap>& frames) {
                 TouchDown(1, kMiddle);
                 // A frame 1.5 s into the hold, then 1.6 s more before release and a second after
                 // it.
                 StepSeconds(1.5f);
                 frames.push_back(Picture());
                 StepSeconds(1.6f);
                 TouchUp(1);
                 StepSeconds(1.0f);
                 frames.push_back(Picture());
             };
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Both plays run back to back on one control, so any state left by the first shows up in
        // the second's frames.
        const auto playOnce = row.build();
        std::vector<Gfx::Bitmap> first;
        std::vector<Gfx::Bitmap> second;
        playOnce(first);
        playOnce(second);
        // ASSERT ends the row if the counts differ, since the frames are then compared by index.
        ASSERT_EQ(first.size(), second.size());
        for (std::size_t i = 0; i < first.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(i));
            EXPECT_TRUE(Velvane::Testing::SamePicture(first[i], second[i]));
        }
        // Every child, clickable layers included, is removed and disposed so the next row starts
        // on an empty screen.
        while (screen->Children().Count() > 0) {
            Pelmora2D::Visual::NodePtr child = screen->Children()[0];
            child->RemoveFromParent();
            child->Dispose();
        }
    }
    // The shared pointer still holds the switch after its disposal, so its last state can be read.
    EXPECT_FALSE(toggle->Toggled()) << "two taps on the switch leave it off";
}

}  // namespace
}  // namespace Velvane::Controls
