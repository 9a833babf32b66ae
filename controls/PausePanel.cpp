/*
 * Builds and animates the pause panel, which slides in from the right edge of the screen.
 * Initialize creates a dim layer, the background, three main buttons and two sound toggles on a
 * clickable layer, and two labels. It then parks the hidden panel HiddenOffset past the right
 * edge. SetLevelIndex fills the labels and may drop skip_ from buttons_. buttons_ is the order in
 * which ProcessNextButton reveals the main buttons, one per delay after Show, with the toggles
 * last. shown_ makes Show and Hide ignore repeats. OnHide unpauses the game only if the panel was
 * not shown again during the slide out.
 */
#include "controls/PausePanel.h"

#include <algorithm>

#include "content/LevelTable.h"
#include "content/config/VelvaneConfig.h"
#include "content/tables/Messages.h"
#include "controls/Button.h"
#include "controls/IPlayScreenControls.h"
#include "controls/LookColors.h"
#include "controls/ToggleButton.h"
#include "controls/VelvaneLabel.h"
#include "controls/VelvaneLabelUtil.h"
#include "engine/core/Pelmora2DGame.h"
#include "engine/effects/TweeningExtensions.h"
#include "engine/effects/easing/Curves.h"
#include "engine/effects/tweening/Tweener.h"
#include "engine/sound/SoundManager.h"
#include "engine/visual/ClickableLayer.h"
#include "engine/visual/LayerColor.h"
#include "engine/visual/NodeValues.h"
#include "engine/visual/Sprite.h"
#include "progress/UserData.h"

namespace Velvane::Controls {

namespace Tweens = Pelmora2D::Effects::TweeningExtensions;
namespace Easing = Pelmora2D::Effects::Easing;
using Pelmora2D::Vector2;
using Pelmora2D::Graphics::Color;
using Pelmora2D::Sound::SoundManager;
using Pelmora2D::Visual::Node;
using Pelmora2D::Visual::Sprite;

namespace {

// The chapter whose last slot may be skipped only once it has a result.
constexpr int kFinalChapter = 4;
constexpr int kFinalChapterLastSlot = 19;
// The panel's slide in or out: a new slide replaces the running one, so a panel shown again early in
// its slide-out ends on screen, not where the older, longer slide would have left it.
constexpr int kSlideTag = 1;

template <class T>
void OnClick(Button& button, T* target, void (T::*handler)()) {
    button.TouchEndEvent().AddListener(
        Pelmora2D::ActionOf<Pelmora2D::Visual::NodeTouch>([target, handler](Pelmora2D::Visual::NodeTouch) { (target->*handler)(); }));
}

}  // namespace

PausePanel::PausePanel(IPlayScreenControls& game) : game_(game) {}

Color PausePanel::PanelColor(int chapterIndex) {
    // The factor 1.5 only changes the black chapter's dark blue.
    return LookColor(chapterIndex, 1.5f);
}

void PausePanel::Initialize() {
    Node::Initialize();
    colour_ = PanelColor(game_.ChapterIndex());
    dimming_ = Node::Create<Pelmora2D::Visual::LayerColor>(Color::Black(),
                                                           Pelmora2D::Pelmora2DGame::LoadSpriteData("menu/whitePixel"));
    rootSize_ = Content::VelvaneConfig::RootSize();
    const float width = rootSize_.X;
    const float height = rootSize_.Y;
    SetPosition({width, 0});
    AddChild(dimming_, 0);
    dimming_->SetOpacityFloat(0);

    // The panel's picture reaches from PanelWidth left of the screen's edge to past it, and from a
    // little below the screen to well above it.
    background_ = Node::Create<Sprite>("menu/McRightPanelBackground");
    const Vector2 size = background_->Size();
    // The scale is uniform, so the picture keeps its shape. It takes whichever factor is larger:
    // the one making it 1.4 times the screen height plus 10 tall, or the one making it PanelWidth
    // wide.
    const float scale = std::max(1.4f * (height + 10) / size.Y, PanelWidth / size.X);
    background_->SetScaleVec({scale, scale});
    background_->SetPosition({size.X * scale - PanelWidth, -0.2f * size.Y});
    background_->SetColor(colour_);
    AddChild(background_, 0);

    clickable_ = Node::Create<Pelmora2D::Visual::ClickableLayer>();
    AddChild(clickable_, 0);
    play_ = Button::ButtonBigWithIcon("menu/McPlayIcon");
    // The x values are negative because positions are relative to the panel's origin. Show slides
    // that origin to rootSize_.X + ShownOffset, so the buttons lie to its left.
    play_->SetPosition({-306, 0.5f * height});
    menu_ = Button::ButtonBigWithIcon("menu/McMenuIcon");
    menu_->SetPosition({-156, 0.5f * height + 60});
    skip_ = Button::ButtonBigWithIcon("menu/McSkipIcon");
    skip_->SetPosition({-156, 0.5f * height - 60});
    for (const auto& button : {play_, menu_, skip_}) {
        button->SetColor(colour_);
        button->SetBaseScale(MainButtonScale);
        button->SetScale(MainButtonScale);
        clickable_->AddChild(button, 0);
    }
    sound_ = Node::Create<ToggleButton>("menu/McButtonBackground", "menu/McButtonPressed", "menu/McSoundIcon");
    sound_->CreateToggle("menu/McDisabledIcon");
    sound_->SetPosition({-216, 0.5f * height + 240});
    music_ = Node::Create<ToggleButton>("menu/McButtonBackground", "menu/McButtonPressed", "menu/McMusicIcon");
    music_->CreateToggle("menu/McDisabledIcon");
    music_->SetPosition({-96, 0.5f * height + 240});
    for (const auto& toggle : {sound_, music_}) {
        toggle->SetColor(colour_);
        toggle->SetBaseScale(SwitchScale);
        toggle->SetScale(SwitchScale);
        // The strike-through keeps its own colour.
        toggle->Overlay()->SetOwnColor(true);
        // The toggles stay hidden until ShowMusic, which runs after the main buttons.
        toggle->SetVisible(false);
        clickable_->AddChild(toggle, 0);
    }

    // The toggles take their state from SoundManager before the click listeners are attached.
    RefreshSoundButtons();
    OnClick(*play_, this, &PausePanel::OnPlayClick);
    OnClick(*menu_, this, &PausePanel::OnMenuClick);
    OnClick(*skip_, this, &PausePanel::OnSkipClick);
    OnClick(*sound_, this, &PausePanel::OnSoundClick);
    OnClick(*music_, this, &PausePanel::OnMusicClick);
    // This sets the reveal order: play, menu, skip. Removing skip_ from this list is what keeps it
    // from ever being shown, even though it stays a child of clickable_.
    buttons_ = {play_, menu_, skip_};

    // The labels use half the panel colour, so they read darker than the buttons.
    const Pelmora2D::Graphics::Color textColour = colour_ * 0.5f;
    bestScoreLabel_ = Node::Create<VelvaneLabel>(LabelFontSize, Vector2{0, 0});
    levelLabel_ = Node::Create<VelvaneLabel>(LabelFontSize, Vector2{0, 0});
    for (const auto& label : {bestScoreLabel_, levelLabel_}) {
        label->SetAutoSize(true);
        VelvaneLabelUtil::ProcessLabel(*label, true);
    }
    bestScoreLabel_->SetPosition({-160, 30});
    levelLabel_->SetPosition({-160, 70});
    for (const auto& label : {bestScoreLabel_, levelLabel_}) {
        label->SetColor(textColour);
        AddChild(label, 0);
        // The labels start hidden at opacity 0, and Show fades them in.
        label->SetOpacityFloat(0);
        label->SetVisible(false);
    }

    SetVisible(false);
    // The panel is parked off screen and invisible with its buttons hidden, so Show's slide starts
    // from here.
    SetPosition({width + HiddenOffset, 0});
    SetButtonsVisible(false);
}

bool PausePanel::HasSkipButton() const {
    return std::find(buttons_.begin(), buttons_.end(), skip_) != buttons_.end();
}

void PausePanel::RemoveSkipButton() {
    // std::erase removes every match, and calling it again once skip_ is gone does nothing.
    std::erase(buttons_, skip_);
}

void PausePanel::SetLevelIndex(int levelFileIndex) {
    // On the final level, the method returns before the labels get any text.
    if (levelFileIndex == Content::LevelTable::FinalLevel) {
        levelLabel_->SetVisible(false);
        bestScoreLabel_->SetVisible(false);
        RemoveSkipButton();
        return;
    }
    Gameplay::UserData& progress = game_.Progress();
    const std::optional<Gameplay::LevelData> stored = progress.GetLevelDataByFile(levelFileIndex);
    const Content::LevelPosition position = Content::LevelTable::GetLevelPosition(levelFileIndex);
    // This rule and SkipAvailable are checked independently, and either one can remove skip_.
    if (position.Chapter == kFinalChapter && position.Level == kFinalChapterLastSlot && !stored) {
        RemoveSkipButton();
    }
    if (!progress.SkipAvailable(position)) {
        RemoveSkipButton();
    }
    // Chapter and level are zero-based and shown one-based. Chapter 2, level 0 is formatted as 3
    // and 1.
    levelLabel_->SetTextString(
        Pelmora2D::CompositeFormat::Format(Content::Messages::LevelText(), {position.Chapter + 1, position.Level + 1}));
    // A level with no stored result shows a best score of 0.
    bestScoreLabel_->AppendFormat(Content::Messages::BestScoreText(), stored ? stored->Score : 0);
}

void PausePanel::Show() {
    if (shown_) {
        return;
    }
    shown_ = true;
    SetVisible(true);
    // A fade-out left running by Hide is stopped, so the dim always fades in from 0.
    dimming_->Tweener().Clean();
    dimming_->SetOpacityFloat(0);
    Tweens::FadeTo(*dimming_, ShowSeconds, DimmedOpacity);
    Slide(ShowSeconds, rootSize_.X + ShownOffset, &Easing::Cubic::EaseOutFunction);
    // The reveal restarts from the first entry of buttons_ on every Show.
    nextButton_ = 0;
    Tweens::Schedule(*this, FirstButtonDelay, [](Node& node) { static_cast<PausePanel&>(node).ProcessNextButton(); });
    for (const auto& label : {levelLabel_, bestScoreLabel_}) {
        label->SetVisible(true);
        Tweens::FadeTo(*label, ShowSeconds, 1.0f);
    }
    // The toggles are hidden again so they appear after the main buttons on every Show.
    sound_->SetVisible(false);
    music_->SetVisible(false);
}

void PausePanel::ProcessNextButton() {
    // With three main buttons, play appears at FirstButtonDelay, menu one NextButtonDelay later,
    // skip two later, and both toggles three later.
    if (nextButton_ >= buttons_.size()) {
        ShowMusic();
        return;
    }
    ShowButton(*buttons_[nextButton_]);
    ++nextButton_;
    Tweens::Schedule(*this, NextButtonDelay, [](Node& node) { static_cast<PausePanel&>(node).ProcessNextButton(); });
}

void PausePanel::ShowMusic() {
    ShowButton(*music_);
    ShowButton(*sound_);
}

void PausePanel::ShowButton(Button& button) {
    // Each button grows from zero to its base scale with an elastic overshoot: MainButtonScale for
    // the main buttons, SwitchScale for the toggles.
    button.SetScaleVec({0, 0});
    button.SetVisible(true);
    Tweens::FadeTo(button, ButtonFadeSeconds, 1.0f);
    Tweens::ScaleTo(button, ButtonScaleSeconds, button.BaseScale(), &Easing::Elastic::EaseOut);
}

void PausePanel::Hide() {
    if (!shown_) {
        return;
    }
    shown_ = false;
    // The dim fades over ShowSeconds, while the slide itself takes HideSeconds.
    Tweens::FadeTo(*dimming_, ShowSeconds, 0.0f);
    // OnHide waits for the end of the slide, so the game stays paused until the panel is off
    // screen.
    Slide(HideSeconds, rootSize_.X + HiddenOffset, &Easing::Cubic::EaseInFunction).OnComplete([this] { OnHide(); });
}

Pelmora2D::Effects::Tweening::TweenObject& PausePanel::Slide(float seconds, float x,
                                                              const Pelmora2D::Effects::Easing::EasingFunction& easing) {
    // Stopping the tagged tween first leaves a single slide running, so the latest Show or Hide
    // decides where the panel ends.
    Tweener().Stop(kSlideTag);
    return Tweener().Start(seconds, kSlideTag).Tween(Pelmora2D::Visual::NodeValues::Position(), Vector2{x, 0}, easing);
}

void PausePanel::OnHide() {
    // Shown again during the slide out: the panel stays, and so does the pause.
    if (shown_) {
        return;
    }
    // This is the only place in the panel that unpauses the game.
    game_.SetPaused(false);
    SetVisible(false);
    SetButtonsVisible(false);
    for (const auto& label : {levelLabel_, bestScoreLabel_}) {
        label->SetVisible(false);
        label->SetOpacityFloat(0);
    }
}

void PausePanel::SetButtonsVisible(bool visible) {
    for (const auto& button : buttons_) {
        button->SetVisible(visible);
    }
}

void PausePanel::RefreshSoundButtons() {
    // A toggle that is toggled means that channel is off. RefreshToggle runs only when the state
    // has to change.
    const std::pair<ToggleButton*, bool> switches[] = {{sound_.get(), !SoundManager::SoundEnabled()},
                                                       {music_.get(), !SoundManager::MusicEnabled()}};
    for (const auto& [toggle, off] : switches) {
        if (toggle->Toggled() != off) {
            toggle->SetToggled(off);
            toggle->RefreshToggle();
        }
    }
}

void PausePanel::OnPlayClick() {
    Hide();
}

void PausePanel::OnMenuClick() {
    game_.Back();
}

void PausePanel::OnSkipClick() {
    game_.Skip();
}

void PausePanel::OnSoundClick() {
    // The toggle's state is stored as the disabled flag, and its inverse goes to SoundManager, so
    // the saved setting and the live setting agree.
    game_.Progress().SetSoundDisabled(sound_->Toggled());
    SoundManager::SetSoundEnabled(!sound_->Toggled());
}

void PausePanel::OnMusicClick() {
    // This mirrors the sound toggle, with the same inversion between the stored disabled flag and
    // the enabled flag.
    game_.Progress().SetMusicDisabled(music_->Toggled());
    SoundManager::SetMusicEnabled(!music_->Toggled());
}

}  // namespace Velvane::Controls
