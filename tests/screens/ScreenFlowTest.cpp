// The screen flow on the real application object, driven by keys and touches: the splash, the
// menu, play screens, restarts, next levels and the saves between them.
#include <box2d/b2_body.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <stdexcept>

#include "content/LevelTable.h"
#include "controls/FinishView.h"
#include "controls/PausePanel.h"
#include "engine/input/Key.h"
#include "engine/sound/SoundManager.h"
#include "engine/util/Exceptions.h"
#include "engine/util/IUpdatable.h"
#include "engine/visual/LayerColor.h"
#include "gameplay/exit/EndLevelBodyClip.h"
#include "gameplay/hero/HeroBodyClip.h"
#include "gameplay/level/VelvaneLevelBuilder.h"
#include "gameplay/screen/VelvaneGame.h"
#include "progress/UserData.h"
#include "screens/MainMenu.h"
#include "screens/NodeContainer.h"
#include "screens/Splash.h"
#include "screens/menu/PlanetsSpinner.h"
#include "tests/screens/menu/MenuFixture.h"

namespace Velvane::Screens::Testing {
namespace {

using Content::LevelPosition;
using Content::LevelTable;
using Gameplay::UserData;
using Pelmora2D::Input::Key;
using NextStep = VelvaneApplication::NextStep;

class ScreenFlowTest : public MenuFixture {
protected:
    // The player has seen the opening: the splash leads to the menu.
    void IntroWatched() { UserData::Instance().SetIntroWatched(true); }

    Gameplay::VelvaneGame& PlayScreen() {
        Gameplay::VelvaneGame* game = app->CurrentPlayScreen();
        if (game == nullptr) {
            throw Pelmora2D::InvalidOperationException("No play screen is on show.");
        }
        return *game;
    }

    // What the play screen does when the hero reaches the exit: the result goes into the
    // progress store and the level counts as finished, so the back key leaves it.
    void FinishLevel(int stars) {
        Gameplay::VelvaneGame& game = PlayScreen();
        UserData::Instance().CompleteLevel(LevelTable::GetLevelPosition(game.LevelFileIndex()), stars, 10.0f);
        game.SetFinished(true);
    }

    // From a start with the opening seen, through the splash and the menu, into the first slot's
    // level.
    void PlayTheFirstLevel() {
        IntroWatched();
        Start();
        SkipSplash();
        ASSERT_TRUE(WaitForMenu());
        ChooseLevel(0);
        ASSERT_TRUE(WaitForPlayScreen());
    }

    std::string CurrentSongPath() const {
        return audio.PathOf(
            static_cast<const Pelmora2D::Sound::ISong*>(Pelmora2D::Sound::SoundManager::CurrentSong().get()));
    }
};

TEST_F(ScreenFlowTest, TheFirstStartRunsThroughTheSplashIntoTheFirstLevelAndMarksTheIntroWatched) {
    Start();
    ASSERT_NE(app->CurrentSplash(), nullptr);
    // The whole splash, untouched, ends at 7.1 s; the first level follows.
    Wait(7.0f);
    EXPECT_NE(app->CurrentSplash(), nullptr);
    ASSERT_TRUE(WaitForPlayScreen());
    Gameplay::VelvaneGame& game = PlayScreen();
    EXPECT_EQ(game.LevelFileIndex(), 0);
    EXPECT_TRUE(game.IsNewLevel());
    EXPECT_EQ(game.ChapterIndex(), 0);
    EXPECT_TRUE(UserData::Instance().IntroWatched());
    // The screen change wrote it.
    EXPECT_NE(SavedFile("Velvane_preferences.json").find("\"PREFS_INTRO_WATCHED\": true"), std::string::npos)
        << SavedFile("Velvane_preferences.json");
    EXPECT_EQ(CurrentSongPath(), "Assets/Content/Music/chapter1.flac");
}

TEST_F(ScreenFlowTest, LaterStartsGoFromTheSplashToTheMenu) {
    IntroWatched();
    Start();
    SkipSplash();
    ASSERT_TRUE(WaitForMenu());
    EXPECT_FALSE(app->CurrentMenu()->GridOpen());
    EXPECT_EQ(app->CurrentMenu()->Spinner().ChapterPosition(), 0);
    EXPECT_EQ(CurrentSongPath(), "Assets/Content/Music/menu.flac");
}

TEST_F(ScreenFlowTest, AScreenChangeFadesTheCoverInDisposesTheOldScreenThenBuildsTheNew) {
    IntroWatched();
    Start();
    SkipSplash();
    ASSERT_TRUE(WaitForMenu());
    std::shared_ptr<Pelmora2D::Visual::Node> menuView = app->CurrentView();
    ChooseLevel(0);
    // The cover is fading in; the menu is still there and the level not built.
    EXPECT_TRUE(app->BlackCover()->Visible());
    auto* container = dynamic_cast<NodeContainer*>(app->CurrentView().get());
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->Content(), nullptr);
    EXPECT_FALSE(menuView->IsDisposed());
    // Half-way through its 0.5 s fade-in.
    Wait(0.25f);
    EXPECT_NEAR(app->BlackCover()->OpacityFloat(), 0.5f, 0.1f);
    EXPECT_FALSE(menuView->IsDisposed());
    Wait(0.25f);
    EXPECT_TRUE(menuView->IsDisposed());
    ASSERT_NE(container->Content(), nullptr) << "built once the old screen went";
    EXPECT_NEAR(app->BlackCover()->OpacityFloat(), 1.0f, 0.1f);
    ASSERT_TRUE(WaitForPlayScreen());
    EXPECT_FLOAT_EQ(app->BlackCover()->OpacityFloat(), 0);
}

TEST_F(ScreenFlowTest, ALevelChosenInAChaptersGridStartsAndTheResultIsSavedOnTheWayBackToThatGrid) {
    IntroWatched();
    EarnStars(70);  // the third chapter opens at 70 stars
    UserData::Instance().SetUnlockedChapters(3);
    UserData::Instance().SetUnlockedLevelsChapter(4, 2);
    Start();
    SkipSplash();
    ASSERT_TRUE(WaitForMenu());
    MainMenu& menu = *app->CurrentMenu();
    PressKey(Key::Right);
    PressKey(Key::Right);
    ASSERT_TRUE(StepUntil([&menu] { return menu.Spinner().ChapterPosition() == 2; }));
    ChooseLevel(4);
    ASSERT_TRUE(WaitForPlayScreen());
    const int level = LevelTable::GetLevelIndex({.Level = 4, .Chapter = 2});
    EXPECT_EQ(PlayScreen().LevelFileIndex(), level);
    EXPECT_EQ(PlayScreen().ChapterIndex(), 2);
    EXPECT_TRUE(PlayScreen().IsNewLevel());
    EXPECT_EQ(CurrentSongPath(), "Assets/Content/Music/chapter3.flac");
    EXPECT_EQ(MainMenu::LastSelectedLevel, level);

    FinishLevel(3);
    PressBack();
    ASSERT_TRUE(WaitForMenu());
    const std::string saved = SavedFile("Velvane_gamesave.json");
    EXPECT_NE(saved.find("\"SCORE_2_4\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"STARS_2_4\": 3"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"UNLOCKED_LEVELS_2\": 5"), std::string::npos) << saved;
    // The menu opens on the grid of the chapter played last, which now has its next level open.
    EXPECT_TRUE(app->CurrentMenu()->GridOpen());
    EXPECT_EQ(app->CurrentMenu()->ChosenChapter(), 2);
    ChooseLevel(5);
    ASSERT_TRUE(WaitForPlayScreen());
    EXPECT_EQ(PlayScreen().LevelFileIndex(), LevelTable::GetLevelIndex({.Level = 5, .Chapter = 2}));
}

TEST_F(ScreenFlowTest, TheMenuKeysTurnTheEndlessCarouselAndOneMenuStartsOneLevel) {
    IntroWatched();
    Start();
    SkipSplash();
    ASSERT_TRUE(WaitForMenu());
    MainMenu& menu = *app->CurrentMenu();
    int chosen = 0;
    menu.LevelChosenEvent().AddListener(Pelmora2D::ActionOf<int>([&chosen](int) { ++chosen; }));
    // Left of the first chapter lies the bonus chapter, whose levels are open from the start.
    PressKey(Key::Left);
    ASSERT_TRUE(StepUntil([&menu] { return menu.Spinner().ChapterPosition() == -1; }));
    PressKey(Key::Enter);
    ASSERT_TRUE(WaitForGrid());
    EXPECT_EQ(menu.ChosenChapter(), 6);
    const Pelmora2D::Vector2 second = SlotCentre(1);
    Click(SlotCentre(0));
    // The menu stays until the cover is black: another level and Enter send nothing more.
    Click(second);
    PressKey(Key::Enter);
    EXPECT_EQ(chosen, 1);
    ASSERT_TRUE(WaitForPlayScreen());
    EXPECT_EQ(PlayScreen().LevelFileIndex(), LevelTable::GetLevelIndex({.Level = 0, .Chapter = 6}));
}

TEST_F(ScreenFlowTest, AFinishedResultIsWrittenBeforeTheNextScreenIsBuiltSoAFailingNextLevelLosesNothing) {
    ASSERT_NO_FATAL_FAILURE(PlayTheFirstLevel());
    ASSERT_EQ(PlayScreen().LevelFileIndex(), LevelTable::GetLevelIndex({.Level = 0, .Chapter = 0}));
    const int next = LevelTable::GetLevelIndex({.Level = 1, .Chapter = 0});
    files.Refused.insert("level" + std::to_string(next) + "iPhone.xml");

    FinishLevel(2);
    PlayScreen().Skip();
    EXPECT_EQ(SavedFile("Velvane_gamesave.json"), "") << "nothing is written before the screen change";
    bool failed = false;
    try {
        Wait(1.0f);
    } catch (const Pelmora2D::FileNotFoundException&) {
        failed = true;
    }
    EXPECT_TRUE(failed) << "the next level could not be read";
    const std::string saved = SavedFile("Velvane_gamesave.json");
    EXPECT_NE(saved.find("\"STARS_0_0\": 2"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"UNLOCKED_LEVELS_0\": 1"), std::string::npos) << saved;
}

// An updatable of the play screen that fails in its first update.
class FailingUpdatable : public Pelmora2D::IUpdatable {
public:
    explicit FailingUpdatable(std::function<void()> fail) : fail_(std::move(fail)) {}
    void Update(float /*dt*/) override { fail_(); }

private:
    std::function<void()> fail_;
};

struct FailureInPlay {
    const char* Name;
    // Makes the next frame of the play screen fail.
    void (*Break)(Gameplay::VelvaneGame& game);
    // The failure as it reaches the failure handlers: its type name and the start of its message.
    const char* Expected;
};

void PrintTo(const FailureInPlay& row, std::ostream* out) {
    *out << row.Name;
}

const FailureInPlay kFailuresInPlay[] = {
    {"a world that stops being finite",
     [](Gameplay::VelvaneGame& game) {
         Gameplay::BodyHandle hero = game.LevelBuilder()->BodyById("hero");
         ASSERT_TRUE(hero);
         // The world's door refuses such a value from game code; an overflow inside the solver
         // writes it behind the door's back, as this does.
         const_cast<b2Body*>(hero.Box2D())->SetTransform({std::numeric_limits<float>::quiet_NaN(), 0}, 0);
     },
     "InvalidDataException: The physics world broke down at the body item 'hero' at ("},
    {"another failure of the engine's kinds",
     [](Gameplay::VelvaneGame& game) {
         game.Updatables().push_back(std::make_shared<FailingUpdatable>(
             [] { throw Pelmora2D::InvalidOperationException("A clip lost its view."); }));
     },
     "InvalidOperationException: A clip lost its view."},
    {"a failure outside the engine's kinds",
     [](Gameplay::VelvaneGame& game) {
         game.Updatables().push_back(
             std::make_shared<FailingUpdatable>([] { throw std::length_error("vector too long"); }));
     },
     "Exception: vector too long"},
};

class FailureInPlayTest : public ScreenFlowTest, public ::testing::WithParamInterface<FailureInPlay> {};

// Whatever fails in a frame, what the player earned until then is written before the failure goes
// on, unchanged, to the failure handlers: a world whose bodies stop being finite (the level-data
// error naming the item, as a level that fails to load), another of the engine's failures, and a
// failure from outside the engine's kinds.
TEST_P(FailureInPlayTest, IsRaisedUnchangedAfterWritingWhatWasEarned) {
    ASSERT_NO_FATAL_FAILURE(PlayTheFirstLevel());
    // Earned in memory, not yet written.
    UserData::Instance().CompleteLevel({.Level = 5, .Chapter = 0}, 3, 10.0f);
    EXPECT_EQ(SavedFile("Velvane_gamesave.json"), "");
    ASSERT_NO_FATAL_FAILURE(GetParam().Break(PlayScreen()));
    std::string failure;
    try {
        Wait(0.1f);
    } catch (const std::exception& error) {
        failure = Pelmora2D::FailureText(error);
    }
    EXPECT_EQ(failure.rfind(GetParam().Expected, 0), 0u) << failure;
    EXPECT_NE(SavedFile("Velvane_gamesave.json").find("\"STARS_0_5\": 3"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(AnyKind, FailureInPlayTest, ::testing::ValuesIn(kFailuresInPlay));

TEST_F(ScreenFlowTest, TheHeroReachingTheExitScoresTheLevelAndTheNextButtonLoadsTheNextSlot) {
    IntroWatched();
    Start();
    SkipSplash();
    ASSERT_TRUE(WaitForMenu());
    app->LoadLevel(LevelTable::GetLevelIndex({.Level = 1, .Chapter = 0}));
    ASSERT_TRUE(WaitForPlayScreen());
    Gameplay::VelvaneGame& game = PlayScreen();
    ASSERT_NE(game.Hero(), nullptr);
    ASSERT_NE(game.Exit(), nullptr);
    // The hero is back and playing 1.4 s into the level; then it is put into the exit.
    Wait(2.0f);
    game.Hero()->Body().SetTransform(game.Exit()->Body().Position(), 0);
    game.Hero()->Body().SetLinearVelocity({0, 0});
    ASSERT_TRUE(StepUntil([&game] { return game.FinishView()->Shown(); }, 120));
    ASSERT_TRUE(game.FinishScore().has_value());
    const int score = *game.FinishScore();
    EXPECT_EQ(SavedFile("Velvane_gamesave.json"), "") << "the result waits for the screen change";

    // The old play screen goes with the screen change.
    game.FinishView()->NextEvent().SendEvent();
    const int next = LevelTable::GetLevelIndex({.Level = 2, .Chapter = 0});
    ASSERT_TRUE(StepUntil([this, next] {
        return app->CurrentPlayScreen() != nullptr && PlayScreen().LevelFileIndex() == next;
    }));
    EXPECT_TRUE(PlayScreen().IsNewLevel());
    const std::string saved = SavedFile("Velvane_gamesave.json");
    EXPECT_NE(saved.find("\"SCORE_0_1\": " + std::to_string(score)), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"UNLOCKED_LEVELS_0\": 2"), std::string::npos) << saved;
}

TEST_F(ScreenFlowTest, ARestartBuildsANewPlayScreenOfTheSameLevelNotEnteredAfresh) {
    ASSERT_NO_FATAL_FAILURE(PlayTheFirstLevel());
    Gameplay::VelvaneGame* first = &PlayScreen();
    // Level file 0 always reloads on a restart.
    first->Restart();
    ASSERT_TRUE(
        StepUntil([&] { return app->CurrentPlayScreen() != nullptr && app->CurrentPlayScreen() != first; }));
    EXPECT_EQ(PlayScreen().LevelFileIndex(), 0);
    EXPECT_FALSE(PlayScreen().IsNewLevel());
    EXPECT_FALSE(app->IsNewLevel());
    // Back to the menu and into the level again: entered afresh.
    PlayScreen().Back();
    ASSERT_TRUE(WaitForMenu());
    ChooseLevel(0);
    ASSERT_TRUE(WaitForPlayScreen());
    EXPECT_TRUE(PlayScreen().IsNewLevel());
    // Reloaded once more, the next level is entered afresh again.
    first = &PlayScreen();
    first->Restart();
    ASSERT_TRUE(
        StepUntil([&] { return app->CurrentPlayScreen() != nullptr && app->CurrentPlayScreen() != first; }));
    EXPECT_FALSE(PlayScreen().IsNewLevel());
    PlayScreen().Skip();
    ASSERT_TRUE(
        StepUntil([&] { return app->CurrentPlayScreen() != nullptr && PlayScreen().LevelFileIndex() != 0; }));
    EXPECT_TRUE(PlayScreen().IsNewLevel());
    EXPECT_EQ(PlayScreen().LevelFileIndex(), LevelTable::GetLevelIndex({.Level = 1, .Chapter = 0}));
}

TEST_F(ScreenFlowTest, LosingTheFocusPausesAPlayScreenAndNothingElse) {
    IntroWatched();
    Start();
    app->OnDeactivated();  // the splash
    SkipSplash();
    ASSERT_TRUE(WaitForMenu());
    app->OnDeactivated();
    ChooseLevel(0);
    ASSERT_TRUE(WaitForPlayScreen());
    EXPECT_FALSE(PlayScreen().Paused());
    app->OnDeactivated();
    EXPECT_TRUE(PlayScreen().Paused());
    EXPECT_TRUE(PlayScreen().PausePanel()->Shown());
}

TEST_F(ScreenFlowTest, TheFinalLevelPlaysItsOwnSongAsChapterZero) {
    IntroWatched();
    Start();
    SkipSplash();
    ASSERT_TRUE(WaitForMenu());
    // As the final level's button in the menu does.
    MainMenu::LastSelectedLevel = LevelTable::FinalLevel;
    app->LoadLevel(LevelTable::FinalLevel);
    ASSERT_TRUE(WaitForPlayScreen());
    EXPECT_EQ(PlayScreen().ChapterIndex(), 0);
    EXPECT_EQ(PlayScreen().LevelFileIndex(), LevelTable::FinalLevel);
    EXPECT_EQ(CurrentSongPath(), "Assets/Content/Music/finalLevel.flac");
    // Back from it, the menu opens on the chapter whose grid holds its button.
    PlayScreen().Back();
    ASSERT_TRUE(WaitForMenu());
    EXPECT_TRUE(app->CurrentMenu()->GridOpen());
    EXPECT_EQ(app->CurrentMenu()->ChosenChapter(), 4);
}

TEST_F(ScreenFlowTest, NextFromTheEndOfAChapterTurnsTheMenuToTheNextChapter) {
    IntroWatched();
    UserData::Instance().SetUnlockedChapters(5);
    Start();
    SkipSplash();
    ASSERT_TRUE(WaitForMenu());
    app->LoadLevel(LevelTable::GetLevelIndex({.Level = 19, .Chapter = 3}));
    ASSERT_TRUE(WaitForPlayScreen());
    PlayScreen().Skip();
    ASSERT_TRUE(WaitForMenu());
    MainMenu& menu = *app->CurrentMenu();
    EXPECT_TRUE(StepUntil([&menu] { return menu.Spinner().ChapterPosition() == 4; }));
}

// The next-level rules over chapter and slot, with whether the level may be skipped.
TEST(NextAfterTest, TheNextSlotTheNextChapterOrTheFinalLevel) {
    struct Case {
        LevelPosition position;
        bool skip;
        NextStep next;
    };
    auto level = [](int chapter, int slot) {
        return LevelTable::GetLevelIndex({.Level = slot, .Chapter = chapter});
    };
    const Case cases[] = {
        {{.Level = 0, .Chapter = 0}, true, {level(0, 1), -1}},
        {{.Level = 18, .Chapter = 2}, true, {level(2, 19), -1}},
        {{.Level = 19, .Chapter = 0}, true, {-1, 1}},
        {{.Level = 19, .Chapter = 3}, true, {-1, 4}},
        // The last story chapter leads to the final level.
        {{.Level = 19, .Chapter = 4}, true, {LevelTable::FinalLevel, -1}},
        // The ten-level chapter ends at slot 9 and stays on its menu page.
        {{.Level = 8, .Chapter = 5}, true, {level(5, 9), -1}},
        {{.Level = 9, .Chapter = 5}, true, {-1, 5}},
        // The bonus chapter: on while skipping is allowed, the menu from the last open level on.
        {{.Level = 3, .Chapter = 6}, true, {level(6, 4), -1}},
        {{.Level = 4, .Chapter = 6}, false, {-1, 6}},
        {{.Level = 19, .Chapter = 6}, true, {-1, 6}},
        // The final level never asks for a next level in play; the rules would take it to the
        // first level.
        {{.Level = -1, .Chapter = 0}, false, {level(0, 0), -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("chapter " + std::to_string(c.position.Chapter) + " slot " +
                     std::to_string(c.position.Level));
        EXPECT_EQ(VelvaneApplication::NextAfter(c.position, c.skip), c.next);
    }
}

TEST(SongOfTest, EachChapterHasItsSongAndTheFinalLevelItsOwn) {
    for (int chapter = 0; chapter < LevelTable::ChaptersCount; ++chapter) {
        const int level = LevelTable::GetLevelIndex({.Level = 0, .Chapter = chapter});
        EXPECT_EQ(VelvaneApplication::SongOf(level, {.Level = 0, .Chapter = chapter}),
                  "chapter" + std::to_string(chapter + 1));
    }
    EXPECT_EQ(VelvaneApplication::SongOf(LevelTable::FinalLevel, {.Level = -1, .Chapter = 0}), "finalLevel");
}

}  // namespace
}  // namespace Velvane::Screens::Testing
