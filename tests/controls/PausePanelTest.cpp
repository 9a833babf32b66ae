/*
 * Tests the pause panel against a fake play screen. It covers when the skip button appears for a
 * level, given its place, its stored result and the open chapters, and what the level and
 * best-score labels read. It also covers the timed slide-in with its staggered buttons and
 * dimming, how taps on play, menu and skip reach the play screen, how the sound and music switches
 * change the sound manager and the preferences file, and the tint taken from the chapter look.
 * Most cases build a fresh panel with MakePanel before setting its level index and showing it. A
 * parameterised suite draws the shown panel for each language and chapter and compares it with
 * stored images.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "content/LevelTable.h"
#include "content/tables/VelvaneConstants.h"
#include "controls/Button.h"
#include "controls/PausePanel.h"
#include "controls/ToggleButton.h"
#include "controls/VelvaneLabel.h"
#include "engine/visual/LayerColor.h"
#include "engine/visual/Sprite.h"
#include "tests/controls/ControlsFixture.h"
#include "tests/support/GoldenImage.h"

namespace Velvane::Controls {
namespace {

using Content::VelvaneConstants;
using Pelmora2D::Vector2;
using Pelmora2D::Graphics::Color;
using Pelmora2D::Visual::Node;
using Testing::ControlsFixture;
using Testing::FakePlayScreen;
using Testing::GoldenCase;

// A pause panel on the shown screen of a play screen of a chapter look, for a level.
class PausePanelFixture : public ControlsFixture {
protected:
    // The language goes to the base fixture; the golden subclass passes one per parameter so each
    // language is drawn.
    explicit PausePanelFixture(const char* language = "en") : ControlsFixture(language) {}

    // Makes a new fake play screen for the given chapter and a new panel bound to it, kept in play
    // and panel, and adds the panel to the screen at z-order 15; the looped tests remove the
    // previous panel before calling again.
    PausePanel& MakePanel(int chapter = 0) {
        play = std::make_unique<FakePlayScreen>(chapter);
        panel = Node::Create<PausePanel>(*play);
        screen->AddChild(panel, 15);
        return *panel;
    }

    // The panel shown, all its buttons in, and its slide over.
    void ShowPanel() {
        panel->Show();
        // 1.2 s outlasts the 0.5 s the last switches need to appear, so afterwards the panel and
        // all its buttons are at rest.
        StepSeconds(1.2f);
    }

    // The panel waits at this X plus 300 while hidden and rests at this X plus 10 once shown.
    float Wr() const { return game.RootSize().X; }

    std::unique_ptr<FakePlayScreen> play;
    std::shared_ptr<PausePanel> panel;
};

class PausePanelTest : public PausePanelFixture {};

TEST_F(PausePanelTest, SkipFollowsTheLevelsPlaceItsStoredResultAndTheOpenBonusLevels) {
    // skip is the expected presence of the skip button; stored says whether a result is saved for
    // the level before the panel reads it.
    struct Case {
        const char* name;
        Content::LevelPosition position;  // slot -1: the final level
        bool stored;
        int unlockedChapters;
        bool skip;
    };
    // In the bonus chapter, index 6, slot 3 is skippable with one chapter open but slot 4 is not,
    // and slot 4 becomes skippable with three open; a stored result does not make slot 7
    // skippable, and a chapter's last slot needs one.
    const Case cases[] = {
        {"a first-chapter level", {2, 0}, false, 1, true},
        {"the last level of chapter index 4 without a result", {19, 4}, false, 5, false},
        {"the last level of chapter index 4 with a result", {19, 4}, true, 5, true},
        {"another level of chapter index 4 without a result", {18, 4}, false, 5, true},
        {"a level of the ten-level chapter", {9, 5}, false, 6, true},
        {"an open bonus level", {3, 6}, false, 1, true},
        {"the last open bonus level", {4, 6}, false, 1, false},
        {"a bonus level beyond the open ones", {7, 6}, true, 1, false},
        {"the same bonus level with three chapters open", {4, 6}, false, 3, true},
        {"the final level", {-1, 0}, true, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakePanel();
        // A negative slot stands for the final level, which has its own index instead of one from
        // GetLevelIndex.
        const int file = c.position.Level < 0 ? Content::LevelTable::FinalLevel
                                              : Content::LevelTable::GetLevelIndex(c.position);
        // Progress is set before SetLevelIndex because HasSkipButton is checked right after it
        // with no frame stepped, so the decision is taken there.
        play->Progress().SetUnlockedChapters(c.unlockedChapters);
        if (c.stored) {
            // Only whether a result is stored varies between cases; the score and stars are the
            // same for all.
            play->Progress().SetLevelData({2500, 2}, c.position.GlobalPosition());
        }
        panel->SetLevelIndex(file);
        EXPECT_EQ(panel->HasSkipButton(), c.skip);
        // The main button list grows by one when the skip button is present.
        EXPECT_EQ(panel->MainButtons().size(), c.skip ? 3u : 2u);
        ShowPanel();
        // Visibility is checked only after the entrance, since the buttons come in during the show
        // animation.
        EXPECT_EQ(panel->SkipButton()->Visible(), c.skip);
        // Taken off the screen so the next case's panel is the only one receiving taps and frames.
        panel->RemoveFromParent();
    }
}

TEST_F(PausePanelTest, TheLabelsNameTheLevelAndItsBestScore) {
    MakePanel();
    // Chapter index 2, slot 4 reads one-based as "Level 3-5".
    panel->SetLevelIndex(Content::LevelTable::GetLevelIndex({4, 2}));
    EXPECT_EQ(panel->LevelLabel()->TextString(), "Level 3-5");
    EXPECT_EQ(panel->BestScoreLabel()->TextString(), "Best score: 0");
    // The text is set at once, but the label stays hidden until the panel is shown.
    EXPECT_FALSE(panel->LevelLabel()->Visible());

    MakePanel();
    // A score stored for the same position replaces the default 0 in the best-score text.
    play->Progress().SetLevelData({12345, 3}, Content::LevelPosition{4, 2}.GlobalPosition());
    panel->SetLevelIndex(Content::LevelTable::GetLevelIndex({4, 2}));
    EXPECT_EQ(panel->BestScoreLabel()->TextString(), "Best score: 12345");

    // The final level shows neither.
    MakePanel();
    // For the final level both labels stay empty and there is no skip button, even once shown.
    panel->SetLevelIndex(Content::LevelTable::FinalLevel);
    ShowPanel();
    EXPECT_TRUE(panel->LevelLabel()->TextString().empty());
    EXPECT_TRUE(panel->BestScoreLabel()->TextString().empty());
    EXPECT_FALSE(panel->HasSkipButton());
}

TEST_F(PausePanelTest, ShowingSlidesThePanelInAndBringsTheButtonsInOneAfterAnother) {
    MakePanel();
    // Level index 1 has a skip button, since the skip button is expected to come in at 0.4 s
    // below.
    panel->SetLevelIndex(1);
    EXPECT_FALSE(panel->Visible());
    // A hidden panel waits off the right edge, 300 past the root width.
    EXPECT_EQ(panel->Position(), (Vector2{Wr() + 300, 0}));
    panel->Show();
    EXPECT_TRUE(panel->Visible());
    struct Moment {
        float seconds;
        bool play, menu, skip, switches;
    };
    // Frames of 1/60 s: each button comes in at the first frame at or after its time.
    const Moment moments[] = {
        {0.1f, false, false, false, false}, {0.2f, true, false, false, false},
        {0.3f, true, true, false, false},   {0.4f, true, true, true, false},
        {0.5f, true, true, true, true},
    };
    // now holds the time stepped so far, so each step covers only the gap to the next moment: 0.1,
    // then 0.1 more, and so on.
    float now = 0;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.seconds);
        StepSeconds(m.seconds - now);
        now = m.seconds;
        EXPECT_EQ(panel->PlayButton()->Visible(), m.play);
        EXPECT_EQ(panel->MenuButton()->Visible(), m.menu);
        EXPECT_EQ(panel->SkipButton()->Visible(), m.skip);
        EXPECT_EQ(panel->SoundButton()->Visible(), m.switches);
        EXPECT_EQ(panel->MusicButton()->Visible(), m.switches);
        // The dimming grows to 0.35 over 0.35 s; the slide in takes as long.
        EXPECT_NEAR(panel->DimmingLayer()->OpacityFloat(), std::min(m.seconds, 0.35f), 0.02f);
        if (m.seconds >= 0.4f) {
            // From 0.4 s the slide is over and the panel rests 10 past the root width.
            EXPECT_EQ(panel->Position(), (Vector2{Wr() + 10, 0}));
        }
        // A second Show during the slide changes nothing.
        panel->Show();
    }
    StepSeconds(1);
    EXPECT_EQ(panel->Position(), (Vector2{Wr() + 10, 0}));
    EXPECT_FLOAT_EQ(panel->DimmingLayer()->OpacityFloat(), 0.35f);
    // Labels end fully opaque, the play button at scale 1.2 and the switches at 1.4.
    EXPECT_EQ(panel->LevelLabel()->OpacityFloat(), 1.0f);
    EXPECT_FLOAT_EQ(panel->PlayButton()->Scale(), 1.2f);
    EXPECT_FLOAT_EQ(panel->SoundButton()->Scale(), 1.4f);
}

TEST_F(PausePanelTest, TheButtonsPlayMenuAndSkipReachThePlayScreen) {
    MakePanel();
    panel->SetLevelIndex(1);
    ShowPanel();
    Tap(PositionInViews(*panel->MenuButton()));
    // backs counts menu taps on the fake play screen; the panel still takes the skip tap
    // afterwards, so menu does not close it.
    EXPECT_EQ(play->backs, 1);
    Tap(PositionInViews(*panel->SkipButton()));
    EXPECT_EQ(play->skips, 1);

    // Play closes the panel; the play screen resumes when the slide ends, half a second later.
    Tap(PositionInViews(*panel->PlayButton()));
    // Shown turns false at once, while the panel stays visible and the game stays paused until the
    // slide-out ends.
    EXPECT_FALSE(panel->Shown());
    EXPECT_TRUE(play->paused);
    // At 0.45 s the dimming has already faded, yet the game is still paused; 0.1 s more passes the
    // 0.5 s mark where it resumes.
    StepSeconds(0.45f);
    EXPECT_TRUE(play->paused);
    EXPECT_EQ(panel->DimmingLayer()->OpacityFloat(), 0.0f) << "faded out over 0.35 s";
    StepSeconds(0.1f);
    EXPECT_FALSE(play->paused);
    EXPECT_FALSE(panel->Visible());
    EXPECT_FALSE(panel->PlayButton()->Visible());
    EXPECT_FALSE(panel->LevelLabel()->Visible());
    EXPECT_EQ(panel->LevelLabel()->OpacityFloat(), 0.0f);
    EXPECT_EQ(panel->Position(), (Vector2{Wr() + 300, 0}));
    // A Hide on the closed panel must not count as a menu tap.
    panel->Hide();
    EXPECT_EQ(play->backs, 1);
}

// Early in the slide-out the slide-in would end before the slide-out; late in it, after.
TEST_F(PausePanelTest, ShowingAgainDuringTheSlideOutKeepsThePanelOpen) {
    // Each value gets a fresh panel, shown to rest before Hide starts the slide-out.
    for (const float into : {0.05f, 0.2f}) {
        SCOPED_TRACE(into);
        MakePanel();
        panel->SetLevelIndex(1);
        ShowPanel();
        panel->Hide();
        StepSeconds(into);
        panel->Show();
        // The dimming starts again from nothing: a frame of its 0.35 s fade to 0.35.
        Step();
        // With FrameTime 1/60 s the expected opacity is 0.35 · (1/60) / 0.35 ≈ 0.0167, i.e. the
        // fade restarted from zero.
        EXPECT_NEAR(panel->DimmingLayer()->OpacityFloat(), 0.35f * FrameTime / 0.35f, 1e-3f);
        StepSeconds(1.2f);
        EXPECT_TRUE(panel->Shown());
        EXPECT_TRUE(panel->Visible());
        // The interrupted slide-out must never resume the play screen.
        EXPECT_TRUE(play->paused);
        EXPECT_EQ(panel->Position(), (Vector2{Wr() + 10, 0}));
        EXPECT_TRUE(panel->PlayButton()->Visible());
        panel->RemoveFromParent();
    }
}

// The stored switches as the file on disk has them.
nlohmann::json ReadPreferences(const std::filesystem::path& folder) {
    // The file name is fixed; nlohmann::json::parse throws if the file cannot be read or is not
    // valid JSON.
    std::ifstream file(folder / "Velvane_preferences.json");
    return nlohmann::json::parse(file);
}

TEST_F(PausePanelTest, TheSoundAndMusicSwitchesTurnSoundOffAndReachThePreferenceFile) {
    MakePanel();
    panel->SetLevelIndex(1);
    ShowPanel();
    EXPECT_FALSE(panel->SoundButton()->Toggled());

    Tap(PositionInViews(*panel->SoundButton()));
    EXPECT_TRUE(panel->SoundButton()->Toggled());
    // A toggled switch means sound off: one tap turns the global sound off, records it in progress
    // and only requests a save.
    EXPECT_FALSE(Pelmora2D::Sound::SoundManager::SoundEnabled());
    EXPECT_TRUE(play->Progress().SoundDisabled());
    EXPECT_TRUE(play->preferences->SaveRequested());
    StepSeconds(0.5f);
    // Half a second after the tap the toggled overlay is drawn on the switch.
    EXPECT_TRUE(panel->SoundButton()->Overlay()->Visible());
    // The game's frame writes a requested save.
    play->preferences->Update(false);
    nlohmann::json stored = ReadPreferences(play->SaveFolder());
    EXPECT_EQ(stored["SOUND_ON"], false);
    EXPECT_EQ(stored["MUSIC_ON"], true);

    // Music goes off, then sound back on, and a single Update then writes both changes.
    Tap(PositionInViews(*panel->MusicButton()));
    EXPECT_FALSE(Pelmora2D::Sound::SoundManager::MusicEnabled());
    Tap(PositionInViews(*panel->SoundButton()));
    EXPECT_TRUE(Pelmora2D::Sound::SoundManager::SoundEnabled());
    play->preferences->Update(false);
    stored = ReadPreferences(play->SaveFolder());
    EXPECT_EQ(stored["SOUND_ON"], true);
    EXPECT_EQ(stored["MUSIC_ON"], false);
}

TEST_F(PausePanelTest, TheSwitchesShowTheSoundManagersStateWhenRefreshed) {
    // Set before the panel is made, so the new panel's switches start from it: music shows
    // toggled, sound does not.
    Pelmora2D::Sound::SoundManager::SetMusicEnabled(false);
    MakePanel();
    EXPECT_FALSE(panel->SoundButton()->Toggled());
    EXPECT_TRUE(panel->MusicButton()->Toggled());
    // A later change to the manager shows on the switches only after RefreshSoundButtons.
    Pelmora2D::Sound::SoundManager::SetSoundEnabled(false);
    panel->RefreshSoundButtons();
    EXPECT_TRUE(panel->SoundButton()->Toggled());
}

TEST_F(PausePanelTest, ThePanelTakesTheColourOfTheChapterLook) {
    const struct {
        int chapter;
        Color colour;
    } cases[] = {
        {0, Color(150, 150, 150)},    {1, VelvaneConstants::DarkBlueColor * 1.5f},
        {2, Color(150, 150, 150)},    {5, Color(128, 108, 141)},
        {6, Color(0xBA, 0xFB, 0x17)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chapter);
        MakePanel(c.chapter);
        EXPECT_EQ(panel->PanelTint(), c.colour);
        EXPECT_EQ(panel->Background()->Color(), c.colour);
        EXPECT_EQ(panel->PlayButton()->Color(), c.colour);
        EXPECT_EQ(panel->MusicButton()->Color(), c.colour);
        // The level label takes half the panel tint.
        EXPECT_EQ(panel->LevelLabel()->Color(), c.colour * 0.5f);
        // The sound switch's overlay keeps its own colour instead of the tint.
        EXPECT_TRUE(panel->SoundButton()->Overlay()->OwnColor());
        panel->RemoveFromParent();
    }
    // Pins the brightened dark blue, so a change to the constant fails here as well as in chapter
    // 1's case.
    EXPECT_EQ(VelvaneConstants::DarkBlueColor * 1.5f, Color(39, 105, 148, 255));
}

// The shown panel drawn by the real renderer and compared with stored frames exactly; on a
// mismatch the actual and difference images go to "golden-failures" in the build folder, and
// VELVANE_UPDATE_GOLDEN=1 rewrites the stored images.
class PausePanelGoldenTest : public PausePanelFixture, public ::testing::WithParamInterface<GoldenCase> {
protected:
    // GetParam can be called in the constructor because gtest sets the parameter before it builds
    // the fixture.
    PausePanelGoldenTest() : PausePanelFixture(GetParam().language) {}
};

TEST_P(PausePanelGoldenTest, DrawsLikeTheStoredFrame) {
    MakePanel(GetParam().chapter);
    // Slot 6 of the parameter's chapter with a stored score of 4321, so the label text is fixed
    // for the picture.
    const Content::LevelPosition position{6, GetParam().chapter};
    play->Progress().SetLevelData({4321, 2}, position.GlobalPosition());
    panel->SetLevelIndex(Content::LevelTable::GetLevelIndex(position));
    // Music off, so one switch is drawn toggled in the stored image.
    Pelmora2D::Sound::SoundManager::SetMusicEnabled(false);
    panel->RefreshSoundButtons();
    ShowPanel();
    // The image is found by the case's file name in the golden folder under Here().
    EXPECT_TRUE(Velvane::Testing::MatchesGoldenImage(DrawFrame(), Here() / "golden" / GetParam().golden));
}

// English and Russian, each in the chapter 0 and chapter 1 looks; GoldenCaseName names each
// instance.
INSTANTIATE_TEST_SUITE_P(LooksAndLanguages, PausePanelGoldenTest,
                         ::testing::Values(GoldenCase{"en", 0, "pause-panel-en.png"},
                                           GoldenCase{"en", 1, "pause-panel-black-en.png"},
                                           GoldenCase{"ru", 0, "pause-panel-ru.png"},
                                           GoldenCase{"ru", 1, "pause-panel-black-ru.png"}),
                         &Testing::GoldenCaseName);

}  // namespace
}  // namespace Velvane::Controls
