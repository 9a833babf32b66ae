// The level's controls in each of the seven chapter looks, as the player sees them: a strip of
// chosen frames per look, cropped from the frame the real renderer draws, compared with a stored
// image under golden/ (VELVANE_UPDATE_GOLDEN=1 rewrites them).
//
// Tolerance 8 per channel: the canvas draws the same pixels run to run, so this only absorbs
// rounding of another compiler or CPU; the nearest two looks' colours (the grey and the violet,
// the grey and the brightened dark blue) differ by more than 20 in a channel, a flipped slide or
// turn moves whole shapes, and a changed order swaps opaque art.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/LevelTable.h"
#include "controls/Button.h"
#include "controls/CoveredButtons.h"
#include "controls/FinishView.h"
#include "controls/PausePanel.h"
#include "controls/ToggleButton.h"
#include "engine/sound/SoundManager.h"
#include "engine/util/Maths.h"
#include "engine/util/Random.h"
#include "engine/visual/ClickableLayer.h"
#include "tests/controls/ControlsFixture.h"
#include "tests/support/FrameStrip.h"
#include "tests/support/GoldenImage.h"

namespace Velvane::Controls {
namespace {

using Pelmora2D::Vector2;
using Pelmora2D::Visual::Node;
using Testing::ControlsFixture;
using Testing::FakePlayScreen;

constexpr int kTolerance = 8;

class LooksGoldenTest : public ControlsFixture, public ::testing::WithParamInterface<int> {
protected:
    LooksGoldenTest() { Pelmora2D::Maths::SetRandom(Pelmora2D::Random(7)); }

    int Chapter() const { return GetParam(); }
    // A level of the look's chapter with a stored result (slot 6: every chapter has one).
    Content::LevelPosition Level() const { return {6, Chapter()}; }
    std::string Golden(const char* family) const {
        return std::string(family) + "-look" + std::to_string(Chapter()) + ".png";
    }

    void Tap(Node& node) {
        const Vector2 at = PositionInViews(node);
        TouchDown(1, at);
        Step();
        TouchUp(1);
        Step();
    }

    ::testing::AssertionResult MatchesStrip(const std::vector<Gfx::Bitmap>& frames, const char* family) {
        Gfx::Bitmap strip = Velvane::Testing::SideBySide(frames);
        return Velvane::Testing::MatchesGoldenImage(strip.View(), Here() / "golden" / Golden(family), kTolerance);
    }

    FakePlayScreen play{GetParam()};
};

// The pause panel of the look's level: 0.2 s into its slide in from the right edge
// (the dimming half up, the play button coming in), then shown in full after a tap on the sound
// switch, whose strike-through keeps its own colour while the buttons, the panel and the labels take
// the look's colour (grey; dark blue x 1.5 in the black look; violet; green).
TEST_P(LooksGoldenTest, ThePausePanelSlidesInAndTakesTheLooksColour) {
    play.Progress().SetLevelData({4321, 2}, Level().GlobalPosition());
    play.Progress().SetUnlockedChapters(6);
    auto panel = Node::Create<PausePanel>(play);
    screen->AddChild(panel, 15);
    panel->SetLevelIndex(Content::LevelTable::GetLevelIndex(Level()));
    panel->Show();
    StepSeconds(0.2f);
    std::vector<Gfx::Bitmap> frames;
    frames.push_back(Velvane::Testing::Crop(DrawFrame(), CanvasWidth - 230, 0, 230, CanvasHeight));
    StepSeconds(1.0f);
    Tap(*panel->SoundButton());
    StepSeconds(0.5f);
    ASSERT_TRUE(panel->SoundButton()->Toggled());
    frames.push_back(Velvane::Testing::Crop(DrawFrame(), CanvasWidth - 230, 0, 230, CanvasHeight));
    EXPECT_TRUE(MatchesStrip(frames, "pause-panel"));
}

// The level-complete view of the look's play screen with two stars and an improved
// result: 1 s after the stripes, the look's hero (plain, black, white or green) grows out of the
// shrinking portal over its highlight while the lit icons ring, left of the dark one; at 2.8 s the
// badge spins in counter-clockwise from half a turn back and the hero glances up at it. Panel,
// buttons and texts take the look's colours.
TEST_P(LooksGoldenTest, TheLevelCompleteViewShowsTheLooksHeroAndColours) {
    play.Progress().SetUnlockedChapters(6);
    auto view = Node::Create<FinishView>(play);
    screen->AddChild(view, 16);
    view->Show(Level(), 2, 4321, 75, true);
    StepSeconds(view->StripeTime() + 1.0f);
    std::vector<Gfx::Bitmap> frames;
    frames.push_back(Velvane::Testing::Crop(DrawFrame(), 110, 60, 420, 240));
    StepSeconds(1.8f);
    frames.push_back(Velvane::Testing::Crop(DrawFrame(), 110, 60, 420, 240));
    EXPECT_TRUE(MatchesStrip(frames, "finish-view"));
    view->RemoveFromParent();
    view->Dispose();
}

INSTANTIATE_TEST_SUITE_P(Looks, LooksGoldenTest, ::testing::Range(0, 7),
                         [](const ::testing::TestParamInfo<int>& look) {
                             return "chapter_index_" + std::to_string(look.param);
                         });

class HoldRevealTest : public ControlsFixture {};

// A covered button being held: the reveal sweeps clockwise from the top edge's middle
// over the dimmed button; frames at an eighth, three eighths and five eighths of the three-second
// hold.
TEST_F(HoldRevealTest, ACoveredButtonsHoldRevealSweepsClockwiseFromTheTop) {
    FakePlayScreen play;
    play.covered = true;
    screen->AddChild(play.levelLayer, 0);
    auto covered = Node::Create<CoveredButtons>(play);
    screen->AddChild(covered, 0);
    auto layer = Node::Create<Pelmora2D::Visual::ClickableLayer>();
    screen->AddChild(layer, 15);
    auto button = Node::Create<Button>("menu/McButtonBackground", "menu/McButtonPressed", "menu/McPauseIcon");
    button->SetBaseScale(2);
    button->SetPosition({533, 300});
    layer->AddChild(covered->Hold(button), 0);
    StepSeconds(0.5f);
    TouchDown(1, {533, 300});
    std::vector<Gfx::Bitmap> frames;
    for (const float seconds : {0.375f, 0.75f, 0.75f}) {
        StepSeconds(seconds);
        frames.push_back(Velvane::Testing::Crop(DrawFrame(), 320 - 50, 180 - 50, 100, 100));
    }
    TouchUp(1);
    Step();
    Gfx::Bitmap strip = Velvane::Testing::SideBySide(frames);
    EXPECT_TRUE(Velvane::Testing::MatchesGoldenImage(strip.View(), Here() / "golden" / "covered-button-hold.png",
                                                     kTolerance));
}

}  // namespace
}  // namespace Velvane::Controls
