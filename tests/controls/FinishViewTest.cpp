#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "content/LevelTable.h"
#include "content/effects/FakeHero.h"
#include "content/effects/FakeHeroBlack.h"
#include "content/effects/FakeHeroEye.h"
#include "content/tables/VelvaneConstants.h"
#include "controls/Button.h"
#include "controls/FakeHeroEyeWhite.h"
#include "controls/FakeHeroGreen.h"
#include "controls/FakeHeroWhite.h"
#include "controls/FinishView.h"
#include "controls/MenuPortal.h"
#include "controls/ProgressLabel.h"
#include "controls/VelvaneLabel.h"
#include "engine/util/Maths.h"
#include "engine/util/Random.h"
#include "engine/visual/ClickableLayer.h"
#include "engine/visual/MovieClip.h"
#include "engine/visual/Sprite.h"
#include "tests/controls/ControlsFixture.h"
#include "tests/support/GoldenImage.h"

namespace Velvane::Controls {
namespace {

using Content::LevelPosition;
using Content::VelvaneConstants;
using Pelmora2D::Vector2;
using Pelmora2D::Graphics::Color;
using Pelmora2D::Visual::Node;
using Testing::ControlsFixture;
using Testing::FakePlayScreen;
using Testing::GoldenCase;

// A level-complete view of a play screen of a chapter look, on the shown screen at the play
// screen's layer for it, with its three events counted.
class FinishViewFixture : public ControlsFixture {
protected:
    explicit FinishViewFixture(const char* language = "en") : ControlsFixture(language) {
        Pelmora2D::Maths::SetRandom(Pelmora2D::Random(7));
    }

    FinishView& MakeView(int chapter = 0) {
        if (view) {
            view->RemoveFromParent();
            view->Dispose();
        }
        play = std::make_unique<FakePlayScreen>(chapter);
        view = Node::Create<FinishView>(*play);
        screen->AddChild(view, 16);
        restarts = menus = nexts = 0;
        view->RestartEvent().AddListener([this] { ++restarts; });
        view->MenuEvent().AddListener([this] { ++menus; });
        view->NextEvent().AddListener([this] { ++nexts; });
        audio.Sounds.clear();
        return *view;
    }

    // Shows the view and plays on until t seconds after the stripes' slide (0.8 s) has ended.
    void ShowAndWait(LevelPosition position, int stars, int score, float time, bool improved, float t) {
        view->Show(position, stars, score, time, improved);
        elapsed = -view->StripeTime();
        PlayUntil(t);
    }

    // Frames until t seconds after the slide.
    void PlayUntil(float t) {
        while (elapsed < t - FrameTime / 2) {
            Step();
            elapsed += FrameTime;
        }
    }

    // The sounds played until t seconds after the slide, each with the time of its frame.
    std::vector<std::pair<std::string, float>> TimedSounds(float t) {
        std::vector<std::pair<std::string, float>> sounds;
        while (elapsed < t - FrameTime / 2) {
            const std::size_t before = audio.Sounds.size();
            Step();
            elapsed += FrameTime;
            for (std::size_t i = before; i < audio.Sounds.size(); ++i) {
                sounds.emplace_back(audio.Sounds[i].Name(), elapsed);
            }
        }
        return sounds;
    }

    // The animations the hero's eye began until t seconds after the slide, each as the art of its
    // eye clip with the time of the frame it began in.
    std::vector<std::pair<std::string, float>> TimedEyeAnimations(float t) {
        std::vector<std::pair<std::string, float>> started;
        const Content::Effects::FakeHeroEye& eye = *view->Hero()->Eye();
        bool playing = eye.Playing();
        while (elapsed < t - FrameTime / 2) {
            Step();
            elapsed += FrameTime;
            if (eye.Playing() && !playing) {
                const auto* clip = dynamic_cast<const Pelmora2D::Visual::MovieClip*>(eye.EyeClip().get());
                started.emplace_back(clip != nullptr ? clip->SourceData()->Name : "(no clip)", elapsed);
            }
            playing = eye.Playing();
        }
        return started;
    }

    // Each step of the view's timers starts at the first frame at or after its time, so a chain of
    // steps may run up to a frame late per step.
    static constexpr float ChainSlack = 0.12f;

    std::unique_ptr<FakePlayScreen> play;
    std::shared_ptr<FinishView> view;
    int restarts = 0;
    int menus = 0;
    int nexts = 0;
    // Seconds since the slide ended.
    float elapsed = 0;
};

class FinishViewTest : public FinishViewFixture {};

TEST_F(FinishViewTest, NothingButTheStripesBeforeTheirSlideHasEnded) {
    MakeView();
    EXPECT_FALSE(view->Hero()->Visible());
    EXPECT_EQ(view->ScaleVec(), (Vector2{1.1f, 1.1f}));
    EXPECT_EQ(view->Position(), game.RootSize() * -0.05f);
    view->Show({2, 0}, 2, 3000, 60, false);
    StepSeconds(0.75f);
    EXPECT_EQ(view->ItemLayer(), nullptr);
    StepSeconds(0.1f);
    ASSERT_NE(view->ItemLayer(), nullptr);
    EXPECT_EQ(view->ItemLayer()->Position(), view->Centre());
    EXPECT_EQ(view->Centre(), game.RootSize() * 0.5f);
}

TEST_F(FinishViewTest, TheBonusesAndTotalCountUpOneStepAFrameAndShowTheStarsAndLevel) {
    MakeView();
    const int time = 45;
    const int timeBonus = Gameplay::UserData::GetTimeBonus(static_cast<float>(time));
    ShowAndWait({2, 0}, 2, 4321, time, false, 0.5f);
    EXPECT_EQ(view->LevelLabel()->TextString(), "Level 1-3");
    EXPECT_EQ(view->CompleteLabel()->TextString(), "Splendid!");
    struct Moment {
        float seconds;  // after the slide
        bool energy, timeBonus, line, total;
    };
    // Each step is checked just before its time and just after it.
    const Moment moments[] = {
        {0.85f, false, false, false, false}, {0.9f + ChainSlack, true, false, false, false},
        {1.25f, true, false, false, false},  {1.3f + ChainSlack, true, true, false, false},
        {1.65f, true, true, false, false},   {1.7f + ChainSlack, true, true, true, false},
        {1.85f, true, true, true, false},    {1.9f + ChainSlack, true, true, true, true},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.seconds);
        PlayUntil(m.seconds);
        EXPECT_EQ(view->EnergyBonusLabel() != nullptr, m.energy);
        EXPECT_EQ(view->TimeBonusLabel() != nullptr, m.timeBonus);
        EXPECT_EQ(view->TotalLine() != nullptr, m.line);
        EXPECT_EQ(view->TotalLabel() != nullptr, m.total);
    }
    // The total counts in sixteen frames from the one that made it, one value a frame.
    MakeView();
    ShowAndWait({2, 0}, 2, 4321, time, false, 1.8f);
    std::vector<std::string> shown;
    while (!view->TotalLabel()) {
        Step();
    }
    ProgressLabel& total = *view->TotalLabel();
    shown.push_back(total.TextString());
    for (int i = 0; i < 16; ++i) {
        Step();
        shown.push_back(total.TextString());
    }
    // 4321 x step / 15, truncated.
    const int counted[] = {0,    288,  576,  864,  1152, 1440, 1728, 2016,
                           2304, 2592, 2880, 3168, 3456, 3744, 4032, 4321};
    for (int step = 0; step <= 15; ++step) {
        EXPECT_EQ(shown[static_cast<std::size_t>(step)], "Total: " + std::to_string(counted[step]));
    }
    EXPECT_EQ(shown[16], "Total: 4321");
    StepSeconds(1);
    EXPECT_EQ(total.TextString(), "Total: 4321");
    EXPECT_EQ(view->EnergyBonusLabel()->TextString(), "Energy bonus: 2000");
    EXPECT_EQ(view->TimeBonusLabel()->TextString(), "Time bonus: " + std::to_string(timeBonus));
    EXPECT_EQ(view->TotalLabel()->Anchor(), (Vector2{0, 0.5f}));
    EXPECT_EQ(view->TotalLabel()->Color(), VelvaneConstants::InterfaceGreyColor);
    EXPECT_EQ(view->TotalLine()->Speed(), 2.0f);
    EXPECT_FALSE(view->TotalLine()->Repeat());

    ASSERT_EQ(view->EnergyIcons().size(), 3u);
    const float opacities[] = {1, 1, 70.0f / 255.0f};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto& icon = view->EnergyIcons()[static_cast<std::size_t>(i)];
        EXPECT_TRUE(icon->Visible());
        EXPECT_FLOAT_EQ(icon->OpacityFloat(), opacities[i]);
        EXPECT_FLOAT_EQ(icon->Scale(), 1.7f);
        EXPECT_EQ(icon->Position(), (Vector2{100.0f + static_cast<float>(i - 1) * 100, 120}));
    }
    EXPECT_EQ(view->EnergyIcons()[1]->Data(), Pelmora2D::Pelmora2DGame::LoadSpriteData("menu/McEnergyBig"));
    EXPECT_EQ(view->EnergyIcons()[2]->Data(),
              Pelmora2D::Pelmora2DGame::LoadSpriteData("menu/McEnergyBigInactive"));
    EXPECT_EQ(view->ImprovedBadge(), nullptr);
}

TEST_F(FinishViewTest, TheButtonsRaiseRestartMenuAndNextOnceAndOnlyTheFirstClickCounts) {
    const struct {
        const char* name;
        std::size_t button;
        int restarts, menus, nexts;
    } cases[] = {
        {"restart", 0, 1, 0, 0},
        {"menu", 1, 0, 1, 0},
        {"next", 2, 0, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MakeView();
        ShowAndWait({2, 0}, 3, 5000, 30, false, 1.2f);
        ASSERT_EQ(view->Buttons().size(), 3u);
        for (const auto& button : view->Buttons()) {
            EXPECT_TRUE(button->Visible());
        }
        Tap(PositionInViews(*view->Buttons()[c.button]));
        // Every other button now refuses.
        for (const auto& button : view->Buttons()) {
            Tap(PositionInViews(*button));
        }
        EXPECT_EQ(restarts, c.restarts);
        EXPECT_EQ(menus, c.menus);
        EXPECT_EQ(nexts, c.nexts);
        EXPECT_FALSE(view->ItemLayer()->InteractionsEnabled());
    }
}

TEST_F(FinishViewTest, ASecondButtonReleasedInTheSameFrameIsRefused) {
    MakeView();
    ShowAndWait({2, 0}, 1, 1000, 30, false, 1.2f);
    TouchDown(1, PositionInViews(*view->Buttons()[0]));
    TouchDown(2, PositionInViews(*view->Buttons()[1]));
    Step();
    TouchUp(1);
    TouchUp(2);
    Step();
    EXPECT_EQ(restarts + menus, 1);
}

TEST_F(FinishViewTest, ALevelThatMayNotBeSkippedHasNoNextButton) {
    const struct {
        const char* name;
        int chapter;
        LevelPosition position;
        bool next;
    } cases[] = {
        {"a first-chapter level", 0, {4, 0}, true},
        {"an open bonus level", 6, {2, 6}, true},
        {"the last open bonus level", 6, {4, 6}, false},
        {"a bonus level beyond the open ones", 6, {9, 6}, false},
        {"the final level", 0, {-1, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MakeView(c.chapter);
        ShowAndWait(c.position, 2, 2000, 30, false, 1.2f);
        EXPECT_EQ(view->NextButton() != nullptr, c.next);
        EXPECT_EQ(view->Buttons().size(), c.next ? 3u : 2u);
        // Where a next button would stand nothing answers.
        Tap(view->ItemLayer()->Position() * 1.1f + game.RootSize() * -0.05f + Vector2(185, -110) * 1.1f);
        EXPECT_EQ(nexts, c.next ? 1 : 0);
        EXPECT_EQ(restarts + menus, 0);
    }
}

TEST_F(FinishViewTest, TheNextButtonIsBrighterOutsideTheGreenLook) {
    const Color grey = VelvaneConstants::InterfaceGreyColor;
    const Color green = VelvaneConstants::GreenColor;
    const struct {
        int chapter;
        Color buttons, next;
    } cases[] = {{0, grey, grey * 1.2f}, {6, green, green}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chapter);
        MakeView(c.chapter);
        ShowAndWait({1, c.chapter}, 1, 1000, 30, false, 0.1f);
        EXPECT_EQ(view->Buttons()[0]->Color(), c.buttons);
        EXPECT_EQ(view->NextButton()->Color(), c.next);
        EXPECT_FLOAT_EQ(view->NextButton()->BaseScale(), 1.2f);
    }
}

TEST_F(FinishViewTest, LooksByChapter) {
    const Color grey = VelvaneConstants::InterfaceGreyColor;
    const Color blue = VelvaneConstants::DarkBlueColor;
    const Color violet = VelvaneConstants::VioletColor;
    const Color green = VelvaneConstants::GreenColor;
    const struct {
        int levelChapter, screenChapter;
        FinishView::Looks looks;
    } cases[] = {
        {0, 0, {grey, grey, grey * 0.7f}},    {1, 1, {blue, Color::Lerp(Color::White(), blue, 0.9f), blue}},
        {3, 3, {grey, grey, grey * 0.7f}},    {5, 5, {violet, violet, violet * 0.5f}},
        {6, 6, {green, green, green * 0.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screenChapter);
        EXPECT_EQ(FinishView::LooksOf(c.levelChapter, c.screenChapter), c.looks);
    }
    EXPECT_EQ(Color::Lerp(Color::White(), blue, 0.9f), Color(48, 88, 114));
    EXPECT_EQ(grey * 0.7f, Color(105, 105, 105, 178));
}

TEST_F(FinishViewTest, TheHeroTakesTheLookOfThePlayScreen) {
    const struct {
        int chapter;
        const std::type_info& hero;
        const char* body;
        const char* eyeBall;
        Color tail;
    } cases[] = {
        {0, typeid(Content::Effects::FakeHero), "fakeHero/McFakeHeroBackground", "McFakeHeroEyeBall",
         Color::Black()},
        {1, typeid(Content::Effects::FakeHeroBlack), "fakeHero/McFakeHeroBackgroundBlack",
         "McFakeHeroEyeBallBlack", Color(26, 164, 222)},
        {3, typeid(FakeHeroWhite), "fakeHero/McFakeHeroBackgroundWhite", "McFakeHeroEyeBallWhite",
         VelvaneConstants::WhiteTailColor},
        {4, typeid(Content::Effects::FakeHero), "fakeHero/McFakeHeroBackground", "McFakeHeroEyeBall",
         Color::Black()},
        {5, typeid(Content::Effects::FakeHero), "fakeHero/McFakeHeroBackground", "McFakeHeroEyeBall",
         Color::Black()},
        {6, typeid(FakeHeroGreen), "fakeHero/McFakeHeroBackground_6", "McFakeHeroEyeBall_6",
         Color(130, 175, 16)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chapter);
        MakeView(c.chapter);
        auto& hero = *view->Hero();
        EXPECT_EQ(typeid(hero), c.hero);
        EXPECT_EQ(hero.Background()->Data(), Pelmora2D::Pelmora2DGame::LoadSpriteData(c.body));
        EXPECT_EQ(hero.Eye()->ProcessName("McFakeHeroEyeBall"), c.eyeBall);
        EXPECT_EQ(hero.TailColor(), c.tail);
        EXPECT_EQ(hero.Layer(), 1);
    }
    // The white and green eyes share the dark eye's other art.
    auto white = Node::Create<FakeHeroEyeWhite>();
    auto green = Node::Create<FakeHeroEyeGreen>();
    EXPECT_EQ(white->ProcessName("McFakeHeroEye"), "McFakeHeroEyeBlack");
    EXPECT_EQ(green->ProcessName("McFakeHeroEyeSmile"), "McFakeHeroEyeSmileBlack");
}

TEST_F(FinishViewTest, TheHeroComesOutOfThePortalLooksAroundAndSmilesAtThreeStars) {
    MakeView();
    ShowAndWait({3, 0}, 3, 6000, 20, false, FrameTime);
    const MenuPortal& portal = *view->HeroPortal();
    EXPECT_EQ(portal.Position(), view->Centre() + Vector2(-180, -70));
    EXPECT_EQ(view->Hero()->Position(), portal.Position());
    EXPECT_FALSE(portal.Visible());
    PlayUntil(0.45f);
    EXPECT_FALSE(portal.Visible());
    PlayUntil(0.5f + ChainSlack);
    EXPECT_TRUE(portal.Visible());
    EXPECT_EQ(portal.TargetScale(), 1.0f);
    EXPECT_FALSE(view->Hero()->Visible());
    // The portal updates its own satellites.
    const Vector2 before = portal.Satellites()[0]->Node()->Position();
    PlayUntil(elapsed + FrameTime);
    EXPECT_NE(portal.Satellites()[0]->Node()->Position(), before);
    PlayUntil(0.75f);
    EXPECT_FALSE(view->Hero()->Visible());
    PlayUntil(0.8f + ChainSlack);
    EXPECT_TRUE(view->Hero()->Visible());
    EXPECT_EQ(portal.TargetScale(), 0.0f);
    EXPECT_TRUE(view->HeroHighlight()->Visible());
    // The highlight fades in over 0.2 s to 0.4 outside the dark look.
    PlayUntil(1.1f + ChainSlack);
    EXPECT_FLOAT_EQ(view->HeroHighlight()->OpacityFloat(), 0.4f);
    // Looking at the middle star: up and to the right of the hero, as far as the eye goes.
    PlayUntil(1.3f + ChainSlack);
    const float angle = view->Hero()->Eye()->LookAngle();
    EXPECT_GT(angle, 0.0f);
    EXPECT_LT(angle, 1.57f);
    EXPECT_FLOAT_EQ(view->Hero()->Eye()->LookAmount(), 1.0f);
    // Bells for the three stars, then the laugh half a second after looking back at the player.
    audio.Sounds.clear();
    const auto sounds = TimedSounds(3.3f);
    ASSERT_EQ(sounds.size(), 3u);
    EXPECT_EQ(sounds[0].first, "bell");
    EXPECT_NEAR(sounds[0].second, 1.5f, ChainSlack);
    EXPECT_EQ(sounds[1].first, "bell");
    EXPECT_NEAR(sounds[1].second, 2.0f, ChainSlack);
    EXPECT_EQ(sounds[2].first, "laugh0");
    EXPECT_NEAR(sounds[2].second, 3.0f, ChainSlack);
    EXPECT_NEAR(view->Hero()->Eye()->LookAmount(), 0.0f, 1e-5f);
    // The bells at 0.6, the laugh at 0.8.
    ASSERT_EQ(audio.Sounds.size(), 3u);
    EXPECT_EQ(audio.Sounds[0].Volume, 0.6f);
    EXPECT_EQ(audio.Sounds[1].Volume, 0.6f);
    EXPECT_EQ(audio.Sounds[2].Volume, 0.8f);
}

TEST_F(FinishViewTest, TheFirstBellRingsASecondAfterTheSlide) {
    MakeView();
    ShowAndWait({3, 0}, 1, 1000, 20, false, 0);
    const auto sounds = TimedSounds(2.4f);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].first, "bell");
    EXPECT_NEAR(sounds[0].second, 1.0f, ChainSlack);
}

// At no stars the hero blinks half a second after it has looked back at the player, unless the
// result improved, when it smiles with a laugh; from then on it blinks again after 3 to 7 s, drawn
// anew each time, for as long as the view lives.
TEST_F(FinishViewTest, NoStarsNoBellAndABlink) {
    const struct {
        bool improved;
        std::vector<std::string> sounds;
        const char* first;
        float firstAt;
    } cases[] = {
        {false, {}, "fakeHero/McFakeHeroEyeBlink", 3.0f},
        {true, {"laugh0"}, "fakeHero/McFakeHeroEyeSmile", 3.7f},
    };
    const char* const blink = "fakeHero/McFakeHeroEyeBlink";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.improved);
        MakeView();
        ShowAndWait({3, 0}, 0, 100, 200, c.improved, 0);
        const auto looks = TimedEyeAnimations(30);
        EXPECT_EQ(audio.SoundNames(), c.sounds) << "no bell";
        for (const auto& icon : view->EnergyIcons()) {
            EXPECT_FLOAT_EQ(icon->OpacityFloat(), 70.0f / 255.0f);
        }
        // A time bonus of 0 counts 0 every frame.
        EXPECT_EQ(view->TimeBonusLabel()->TextString(), "Time bonus: 0");
        EXPECT_EQ(view->CompleteLabel()->TextString(), "Well done!");

        // By 30 s a wait of at most 7 s after each look leaves room for four.
        ASSERT_GE(looks.size(), 4u);
        EXPECT_EQ(looks[0].first, c.first);
        EXPECT_NEAR(looks[0].second, c.firstAt, ChainSlack);
        float shortest = 7;
        float longest = 3;
        for (std::size_t i = 1; i < looks.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(looks[i].first, blink);
            const float wait = looks[i].second - looks[i - 1].second;
            EXPECT_GE(wait, 3 - 1.5f * FrameTime);
            EXPECT_LE(wait, 7 + 1.5f * FrameTime);
            shortest = std::min(shortest, wait);
            longest = std::max(longest, wait);
        }
        EXPECT_GT(longest - shortest, 0.5f) << "the waits are drawn, not fixed";
    }
}

TEST_F(FinishViewTest, AnImprovedResultShowsTheBadgeWhichTheHeroLooksAtBeforeSmiling) {
    MakeView();
    ShowAndWait({3, 0}, 1, 1500, 90, true, 2.55f);
    EXPECT_EQ(view->ImprovedBadge(), nullptr);
    PlayUntil(2.6f + ChainSlack);
    ASSERT_NE(view->ImprovedBadge(), nullptr);
    PlayUntil(3.2f);
    EXPECT_FLOAT_EQ(view->ImprovedBadge()->Scale(), 0.7f);
    EXPECT_FLOAT_EQ(view->ImprovedBadge()->Rotation(), 0.0f);
    audio.Sounds.clear();
    const auto sounds = TimedSounds(4.0f);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].first, "laugh0");
    EXPECT_NEAR(sounds[0].second, 3.7f, ChainSlack);
}

// The hero's glances and the score's steps are two chains of timers, each step up to a frame late.
// Under these uneven frames (the engine's longest, 0.04 s, and a few shorter ones) the glance at
// the total comes before the total is shown: it is left out, and the view goes on to its end.
TEST_F(FinishViewTest, UnevenFramesThatBringAGlanceBeforeItsLabelLeaveTheGlanceOut) {
    MakeView();
    view->Show({3, 0}, 1, 1500, 90, true);
    while (view->HeroPortal() == nullptr) {
        Step();
    }
    const std::pair<float, int> frames[] = {{0.04f, 20}, {0.021f, 1},    {0.04f, 2},  {0.018f, 1},
                                            {0.04f, 2},  {FrameTime, 1}, {0.04f, 7},  {0.026f, 1},
                                            {0.036f, 1}, {0.04f, 10},    {0.038f, 1}, {0.04f, 40}};
    for (const auto& [seconds, count] : frames) {
        for (int i = 0; i < count; ++i) {
            game.Update(seconds);
        }
    }
    ASSERT_NE(view->TotalLabel(), nullptr);
    ASSERT_NE(view->ImprovedBadge(), nullptr);
    audio.Sounds.clear();
    elapsed = 0;
    const auto sounds = TimedSounds(2);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].first, "laugh0");
}

// The view drawn by the real renderer once its timers have run, compared with stored frames
// exactly; VELVANE_UPDATE_GOLDEN=1 rewrites them.
class FinishViewGoldenTest : public FinishViewFixture, public ::testing::WithParamInterface<GoldenCase> {
protected:
    FinishViewGoldenTest() : FinishViewFixture(GetParam().language) {}
};

TEST_P(FinishViewGoldenTest, DrawsLikeTheStoredFrame) {
    MakeView(GetParam().chapter);
    ShowAndWait({6, GetParam().chapter}, 2, 4321, 75, true, 3.3f);
    EXPECT_TRUE(Velvane::Testing::MatchesGoldenImage(DrawFrame(), Here() / "golden" / GetParam().golden));
}

INSTANTIATE_TEST_SUITE_P(LooksAndLanguages, FinishViewGoldenTest,
                         ::testing::Values(GoldenCase{"en", 0, "finish-view-en.png"},
                                           GoldenCase{"en", 1, "finish-view-black-en.png"},
                                           GoldenCase{"ru", 0, "finish-view-ru.png"},
                                           GoldenCase{"ru", 1, "finish-view-black-ru.png"}),
                         &Testing::GoldenCaseName);

}  // namespace
}  // namespace Velvane::Controls
