// The play screen's restart, failure and finish: the restart lock and the black fade, the soft
// restart in place and the reload, leaving, skipping, and scoring the level at the exit.
#include <algorithm>
#include <cmath>

#include "content/LevelTable.h"
#include "content/config/ScreenConstants.h"
#include "content/config/VelvaneConfig.h"
#include "content/effects/Portal.h"
#include "content/effects/particles/ParticleSystem.h"
#include "controls/Button.h"
#include "controls/FinishView.h"
#include "engine/effects/TweeningExtensions.h"
#include "engine/effects/easing/Curves.h"
#include "engine/effects/tweening/Tweener.h"
#include "engine/visual/LayerColor.h"
#include "engine/visual/NodeValues.h"
#include "gameplay/IRestartable.h"
#include "gameplay/exit/EndLevelBodyClip.h"
#include "gameplay/hero/HeroBodyClip.h"
#include "gameplay/level/VelvaneLevelBuilder.h"
#include "gameplay/screen/VelvaneGame.h"
#include "progress/UserData.h"

namespace Velvane::Gameplay {

namespace Tweens = Pelmora2D::Effects::TweeningExtensions;
using Pelmora2D::Vector2;
using Pelmora2D::Effects::Easing::Cubic;
using Pelmora2D::Effects::Easing::EasingFunction;
using Pelmora2D::Visual::Node;
using Pelmora2D::Visual::NodeValues;

namespace {

// Fade lengths in seconds: the restart button's change when the lock closes or opens, the hide and
// show fades of the screen buttons, and the energy lights' return after the opening scene.
constexpr float kRestartButtonFadeSeconds = 0.15f;
constexpr float kHideButtonSeconds = 0.3f;
constexpr float kShowButtonSeconds = 0.3f;
constexpr float kBonusFadeSeconds = 2;
// The level files that always reload: the first level and its twin.
bool AlwaysReloads(int levelFileIndex) {
    return levelFileIndex == 0 || levelFileIndex == 66;
}

}  // namespace

// A SetProgress that was never called, or was given null, falls back to the game-wide store.
UserData& VelvaneGame::Progress() const {
    return progress_ != nullptr ? *progress_ : UserData::Instance();
}

// The failure is counted at once, even if its restart is delayed or later refused by the lock.
void VelvaneGame::Fail(float delay) {
    ++failures_;
    // The lock is tested when the lambda runs, not when Fail is called, so a delayed failure sees
    // the lock as it stands at that moment.
    auto restart = [this] {
        if (!restartEnabled_ && !AlwaysReloads(levelFileIndex_)) {
            failureRefused_ = true;
        }
        Restart();
    };
    // The test uses the absolute value, so a tiny negative delay also restarts at once.
    if (std::abs(delay) < 1e-4f) {
        restart();
        return;
    }
    // Scheduled on the level layer, so the delay runs on that layer's clock.
    Tweens::Schedule(*LevelLayer(), delay, [restart](Node&) { restart(); });
}

void VelvaneGame::Restart() {
    // This test comes before the lock test, so these two level files reload even while the lock is
    // closed.
    if (AlwaysReloads(levelFileIndex_)) {
        HardRestart();
        return;
    }
    if (!restartEnabled_) {
        return;
    }
    // A refused failure that this restart overtakes is dropped here, so EnableRestart will not
    // replay it.
    failureRefused_ = false;
    restartEnabled_ = false;
    RefreshRestartButton();

    Node& black = *blackLayer_;
    // Cleaning first drops a fade left from an earlier restart, so two sequences never drive the
    // opacity at once. The new fade starts from clear: 0.3 s in to 150/255, a 0.1 s hold, then 0.6
    // s out to 0, which is 1.0 s in all and ends inside the 1.5 s lock.
    black.Tweener().Clean();
    black.SetVisible(true);
    black.SetOpacityFloat(0);
    auto& fade = black.Tweener().StartSequence();
    fade.Append(BlackFadeInSeconds)
        .Tween(NodeValues::Opacity(), BlackFadeOpacity, EasingFunction(&Cubic::EaseInFunction));
    fade.Append(BlackHoldSeconds);
    fade.Append(BlackFadeOutSeconds)
        .Tween(NodeValues::Opacity(), 0.0f, EasingFunction(&Cubic::EaseOutFunction));
    fade.OnComplete([this] { blackLayer_->SetVisible(false); });

    // The level resets at once, under the rising black, not after the fade.
    SoftRestart();
    // EnableRestart opens the lock 1.5 s later and takes up any failure that was refused in the
    // meantime.
    Tweens::Schedule(*LevelLayer(), RestartLockSeconds, [this](Node&) { EnableRestart(); });
}

void VelvaneGame::SoftRestart() {
    // Stars are cleared with the play time, so a replay is scored only on what it collects after
    // the reset.
    SetPlayTime(0);
    stars_ = 0;
    if (Builder() != nullptr) {
        // The world's creation order (oldest first), walked over a copy: a restart may make or
        // destroy bodies.
        for (const BodyHandle& body : Builder()->World().Bodies()) {
            if (!body.IsValid()) {
                continue;
            }
            if (auto* restartable = dynamic_cast<IRestartable*>(body.UserData())) {
                restartable->Restart();
            }
        }
    }
    // The updatables are walked over a local copy, so a restart that adds or removes updatables
    // does not disturb the loop.
    const std::vector<std::shared_ptr<Pelmora2D::IUpdatable>> updatables = Updatables();
    for (const auto& updatable : updatables) {
        if (auto* restartable = dynamic_cast<IRestartable*>(updatable.get())) {
            restartable->Restart();
        }
    }
}

void VelvaneGame::HardRestart() {
    // Blocking the finish first keeps the hero from reaching the exit while the screen is being
    // left. DisableEvents then switches all three senders off after this one has been sent.
    if (hero_ != nullptr) {
        hero_->BlockFinish();
    }
    restartEvent_.SendEvent();
    DisableEvents();
}

void VelvaneGame::Back() {
    if (hero_ != nullptr) {
        hero_->BlockFinish();
    }
    backEvent_.SendEvent();
    DisableEvents();
}

void VelvaneGame::Skip() {
    if (hero_ != nullptr) {
        hero_->BlockFinish();
    }
    // The skip is recorded by the level's table position, not by its file index.
    Progress().SkipLevel(Content::LevelTable::GetLevelPosition(levelFileIndex_));
    nextEvent_.SendEvent();
    DisableEvents();
}

void VelvaneGame::DisableEvents() {
    restartEvent_.SetEnabled(false);
    backEvent_.SetEnabled(false);
    nextEvent_.SetEnabled(false);
}

void VelvaneGame::EnableRestart() {
    // A finished level never unlocks again, and a second unlock while already open does nothing,
    // so the button is not refreshed twice.
    if (finished_ || restartEnabled_) {
        return;
    }
    restartEnabled_ = true;
    RefreshRestartButton();
    // A failure the lock refused would leave the hero in its end for good: restart now, unless
    // the level has been reset since.
    if (std::exchange(failureRefused_, false) && hero_ != nullptr && hero_->InFailedEnd()) {
        Restart();
    }
}

void VelvaneGame::DisableRestart() {
    if (restartEnabled_) {
        restartEnabled_ = false;
        RefreshRestartButton();
    }
}

void VelvaneGame::RefreshRestartButton() {
    // With no button yet, only the flag changes. With a button, the fade goes to opacity 1 when
    // unlocked and to 150/255 (about 0.59) when locked.
    if (!restartButton_) {
        return;
    }
    restartButton_->SetEnabled(restartEnabled_);
    Tweens::FadeTo(*restartButton_, kRestartButtonFadeSeconds,
                   restartEnabled_ ? 1.0f : DisabledButtonOpacity);
}

void VelvaneGame::HideRestartButton() {
    restartButtonHidden_ = true;
    if (restartButton_) {
        restartButton_->SetVisible(false);
        restartButton_->SetInteractionsEnabled(false);
    }
}

void VelvaneGame::ShowRestartButton() {
    restartButtonHidden_ = false;
    if (restartButton_) {
        restartButton_->SetVisible(true);
        restartButton_->SetInteractionsEnabled(true);
        // Starting from transparent makes the button fade in to the opacity that matches the lock.
        restartButton_->SetOpacityFloat(0);
        Tweens::FadeTo(*restartButton_, kShowButtonSeconds, restartEnabled_ ? 1.0f : DisabledButtonOpacity);
    }
}

void VelvaneGame::HideButton(Controls::Button* button) {
    if (button == nullptr) {
        return;
    }
    button->SetEnabled(false);
    button->SetInteractionsEnabled(false);
    // The button is made invisible only when the fade completes, and its touches are off from the
    // start.
    Tweens::FadeTo(*button, kHideButtonSeconds, 0.0f).OnComplete([button] { button->SetVisible(false); });
}

void VelvaneGame::Finish(Vector2 viewPosition) {
    DisableRestart();
    const Content::LevelPosition position = Content::LevelTable::GetLevelPosition(levelFileIndex_);
    UserData& progress = Progress();
    // The old record is read before CompleteLevel overwrites it. A first completion has no record
    // and counts as not improved.
    const std::optional<LevelData> previous = progress.GetLevelData(position.GlobalPosition());
    const int score = progress.CompleteLevel(position, stars_, PlayTime());
    finishScore_ = score;
    const bool improved = previous && (previous->Score < score || previous->Stars < stars_);
    finishView_->Show(position, stars_, score, PlayTime(), improved);
    finishView_->NextEvent().AddListener([this] { nextEvent_.SendEvent(); });
    FinishWithViewPosition(*finishView_, viewPosition);
}

void VelvaneGame::FinishWithViewPosition(Controls::FinishView& view, Vector2 viewPosition) {
    HideButton(pauseButton_.get());
    HideButton(restartButton_.get());
    finished_ = true;
    AddChild(view.Ptr(), FinishViewLayer);
    view.RestartEvent().AddListener(Pelmora2D::Action::Bind<&VelvaneGame::HardRestart>(this));
    view.MenuEvent().AddListener([this] { backEvent_.SendEvent(); });
    const Vector2 root = Content::VelvaneConfig::RootSize();
    // viewPosition times the layer's scale gives the unit the zoom expects. The layer's position
    // is kept between (-0.2 root width, -0.2 root height - 125) and (0, 125).
    ZoomToScaleRightTopLeftBottomTime(viewPosition * LevelLayer()->Scale(), FinishZoom, {0, 125},
                                      {-0.2f * root.X, -0.2f * root.Y - 125}, FinishZoomSeconds, nullptr);
}

void VelvaneGame::ZoomToScaleRightTopLeftBottomTime(Vector2 point, float k, Vector2 rightTop,
                                                    Vector2 leftBottom, float time,
                                                    const EasingFunction& easing) {
    const Vector2 screen = Content::ScreenConstants::ScreenSize;
    // For example, a 960x640 screen, point (600, 300) and k 1.2 give (480 - 720, 320 - 360) =
    // (-240, -40) before clamping. Because max is applied before min, rightTop wins if the two
    // bounds cross.
    Vector2 target{screen.X * 0.5f - point.X * k, screen.Y * 0.5f - point.Y * k};
    target.X = std::min(std::max(target.X, leftBottom.X), rightTop.X);
    target.Y = std::min(std::max(target.Y, leftBottom.Y), rightTop.Y);
    Node& layer = *LevelLayer();
    layer.Tweener()
        .Start(time)
        .Tween(NodeValues::Position(), target, easing)
        .Tween(NodeValues::Scale(), layer.Scale() * k, easing);
}

void VelvaneGame::ZoomToScaleTime(Vector2 point, float k, float time) {
    const Vector2 screen = Content::ScreenConstants::ScreenSize;
    // With k 1.2, the position is kept between -0.2 times the screen size and 0.
    ZoomToScaleRightTopLeftBottomTime(point, k, {0, 0}, {screen.X * (1 - k), screen.Y * (1 - k)}, time,
                                      nullptr);
}

void VelvaneGame::HideBonuses() {
    if (exit_ != nullptr) {
        exit_->Portal()->SetVisible(false);
    }
    if (energy_) {
        energy_->SetVisible(false);
        // The opacity is set to 0 so that ShowBonuses fades the lights in from clear over 2 s.
        energy_->SetOpacityFloat(0);
    }
}

void VelvaneGame::ShowBonuses() {
    if (exit_ != nullptr) {
        exit_->Portal()->SetVisible(true);
        exit_->ShowPortal();
    }
    if (energy_) {
        energy_->SetVisible(true);
        Tweens::FadeTo(*energy_, kBonusFadeSeconds, 1.0f);
    }
}

}  // namespace Velvane::Gameplay
