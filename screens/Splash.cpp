/*
 * Plays the startup splash as a chain of scheduled steps: Begin, then the logo, then the listeners
 * and the intro sound, then the hero rolling in, then the hero and the logo leaving, then End.
 * Begin first runs every startup action once. Any touch, or the back key, calls Skip, which stops
 * all sounds and ends early. End runs once: it removes the listeners, fades in a black cover, then
 * shows the headphones notice. NoticeSeconds after the notice has faded in, the exit event fires
 * once. ended_, listening_ and exited_ keep each of these steps from happening twice.
 */
#include "screens/Splash.h"

#include <numbers>
#include <string>

#include "content/config/ScreenConstants.h"
#include "content/config/VelvaneConfig.h"
#include "content/effects/FakeHeroBlack.h"
#include "content/effects/FakeHeroEye.h"
#include "content/tables/LoadingArt.h"
#include "content/tables/Sounds.h"
#include "content/tables/VelvaneConstants.h"
#include "controls/VelvaneLabel.h"
#include "controls/VelvaneLabelUtil.h"
#include "engine/core/Pelmora2DGame.h"
#include "engine/effects/TweeningExtensions.h"
#include "engine/effects/easing/Curves.h"
#include "engine/input/KeysController.h"
#include "engine/input/TouchController.h"
#include "engine/sound/IAudioBackend.h"
#include "engine/sound/SoundManager.h"
#include "engine/visual/LayerColor.h"
#include "engine/visual/Sprite.h"
#include "progress/UserData.h"

namespace Velvane::Screens {

namespace {

namespace Tweens = Pelmora2D::Effects::TweeningExtensions;
namespace Easing = Pelmora2D::Effects::Easing;
using Pelmora2D::Pelmora2DGame;
using Pelmora2D::Vector2;
using Pelmora2D::Graphics::Color;
using Pelmora2D::Visual::LayerColor;
using Pelmora2D::Visual::Node;
using Pelmora2D::Visual::Sprite;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr std::string_view kWhitePixel = "menu/whitePixel";
// The design screen's width, and how much wider it is than the first device's.
constexpr float kScreenWidth = Content::ScreenConstants::ScreenSize.X;
constexpr float kExtraWidth = kScreenWidth - Content::ScreenConstants::OsSizes::First.X;
// The hero starts this far right of its resting place, and leaves by this much with the logo.
constexpr float kHeroEntryOffset = kScreenWidth / 2.5f;
constexpr float kExitOffset = 0.8f * kScreenWidth;
// The tail and the body turn this fast while the hero rolls.
constexpr float kRollSpeedFactor = 3;
// The look-alike's pupil moves slowly as it rolls out, pixels per update (its own step is 2).
constexpr float kRollingEyeBallStep = 0.2f;

// Joins the loading-art folder and the name with a slash.
std::string ArtName(std::string_view name) {
    return std::string(Content::LoadingArt::Folder) + "/" + std::string(name);
}

// A new black full-screen layer on each call; HideAll and the notice each take their own.
std::shared_ptr<LayerColor> BlackLayer() {
    return Node::Create<LayerColor>(Color::Black(), Pelmora2DGame::LoadSpriteData(std::string(kWhitePixel)));
}

}  // namespace

// The hero's x is 0.5 * kExtraWidth + 720, e.g. 800 when the extra width is 160; its y is 306.
Splash::Splash(std::vector<StartupAction> actions)
    : actions_(std::move(actions)),
      heroPosition_(2 * (0.25f * kExtraWidth + 360), 306),
      logoPosition_(Content::ScreenConstants::ScreenCenter) {}

Splash::~Splash() = default;

void Splash::Initialize() {
    Node::Initialize();
    Tweens::Schedule(*this, BeginDelay, [this](Node&) { Begin(); });
}

// Listeners go before the base dispose; the exit event is disabled only afterwards.
void Splash::DisposeCore(bool disposing) {
    if (disposing) {
        RemoveListeners();
    }
    Node::DisposeCore(disposing);
    if (disposing) {
        // Its listeners are never called again.
        exitEvent_.SetEnabled(false);
    }
}

void Splash::Begin() {
    Pelmora2DGame::LoadMovieClipData(std::string(EyeOpenClip));
    background_ =
        Node::Create<LayerColor>(Color::White(), Pelmora2DGame::LoadSpriteData(std::string(kWhitePixel)));
    AddChild(background_, 0);
    // The design screen centred in the root.
    SetPosition(Content::VelvaneConfig::RootSize() / 2.0f - Content::ScreenConstants::ScreenCenter);
    SplashStarted();
    ShowPelmora();
    Tweens::Schedule(*this, StartAnimationDelay, [this](Node&) { StartAnimation(); });
}

void Splash::SplashStarted() {
    for (const StartupAction& action : actions_) {
        action();
    }
}

void Splash::ShowPelmora() {
    logo_ = Node::Create<Sprite>(ArtName(Content::LoadingArt::Logo));
    logo_->SetPosition(logoPosition_);
    AddChild(logo_, 0);
    Tweens::Schedule(*this, MoveInDelay, [this](Node&) { MovePelmora(); });
    background_->SetColor(Color::Black());
}

void Splash::StartAnimation() {
    Pelmora2DGame* game = Pelmora2DGame::Instance();
    // listening_ records that registration happened, which is what RemoveListeners checks.
    if (game != nullptr && !ended_) {
        game->KeysController().AddBackKeyListener(Pelmora2D::Action::Bind<&Splash::OnBackClick>(this), 0);
        game->TouchController().AddListener(*this, 0);
        listening_ = true;
    }
    Tweens::Schedule(*this, SoundDelay, [this](Node&) { PlaySplashSound(); });
}

void Splash::PlaySplashSound() {
    // The settings are applied before the intro sound plays; after End the sound is skipped.
    Gameplay::UserData::Instance().RefreshSoundManager();
    if (!ended_) {
        Pelmora2D::Sound::SoundManager::PlaySound(Content::Sounds::IntroSound(), 1);
    }
}

// The hero enters from the right, easing out. Its background turns to 3 pi, its tail rolls at
// triple speed, and MovePelmoraOut is scheduled from here.
void Splash::MovePelmora() {
    hero_ = Node::Create<Content::Effects::FakeHeroBlack>();
    hero_->SetPosition({heroPosition_.X + kHeroEntryOffset, heroPosition_.Y});
    hero_->SetScaleVec({HeroScale, HeroScale});
    AddChild(hero_, 0);
    Tweens::MoveTo(*hero_, MoveSeconds, heroPosition_, &Easing::Cubic::EaseOutFunction);
    if (hero_->Background()) {
        Tweens::RotateTo(*hero_->Background(), MoveSeconds, 3 * kPi, &Easing::Cubic::EaseOutFunction);
    }
    if (hero_->Tail()) {
        hero_->Tail()->SetAngle(-2 * kPi);
        hero_->Tail()->SetSpeed(kRollSpeedFactor);
    }
    hero_->SetViewAngle(-kPi, 1);
    Tweens::Schedule(*this, MoveOutDelay, [this](Node&) { MovePelmoraOut(); });
}

// The hero and the logo leave together to the right by kExitOffset, easing in, and the hero's
// pupil slows while it rolls.
void Splash::MovePelmoraOut() {
    Tweens::MoveTo(*hero_, MoveSeconds, heroPosition_ + Vector2(kExitOffset, 0),
                   &Easing::Cubic::EaseInFunction);
    if (hero_->Background()) {
        Tweens::RotateTo(*hero_->Background(), MoveSeconds, -3 * kPi, &Easing::Cubic::EaseInFunction);
    }
    if (hero_->Tail()) {
        hero_->Tail()->SetAngle(-kPi);
        hero_->Tail()->SetSpeed(kRollSpeedFactor);
    }
    hero_->SetViewAngle(0, 1);
    if (hero_->Eye()) {
        hero_->Eye()->SetEyeBallStep(kRollingEyeBallStep);
    }
    Tweens::MoveBy(*logo_, MoveSeconds, {kExitOffset, 0}, &Easing::Cubic::EaseInFunction);
    Tweens::Schedule(*this, EndDelay, [this](Node&) { End(); });
}

bool Splash::TouchBegin(Pelmora2D::Input::Touch& /*touch*/) {
    // Any touch start skips, and false is returned.
    Skip();
    return false;
}

bool Splash::TouchMove(Pelmora2D::Input::Touch& /*touch*/) {
    return false;
}

void Splash::TouchEnd(Pelmora2D::Input::Touch& /*touch*/) {}

void Splash::OnBackClick() {
    Skip();
}

void Splash::Skip() {
    Pelmora2D::Sound::SoundManager::Backend().StopAllSounds();
    Gameplay::UserData::Instance().RefreshSoundManager();
    End();
}

// Both a skip and the scheduled End land here, and ended_ turns the second call into a no-op.
void Splash::End() {
    if (ended_) {
        return;
    }
    // Set first: the sound steps below and any late touch see the splash as over.
    ended_ = true;
    Pelmora2D::Sound::SoundManager::Backend().StopAllSounds();
    Gameplay::UserData::Instance().RefreshSoundManager();
    RemoveListeners();
    HideAll();
}

void Splash::RemoveListeners() {
    if (!listening_) {
        return;
    }
    // Cleared before the game check, so a missing game does not cause another attempt; the touch
    // listener is removed only if the controller still holds it.
    listening_ = false;
    Pelmora2DGame* game = Pelmora2DGame::Instance();
    if (game == nullptr) {
        return;
    }
    game->KeysController().RemoveBackKeyListener(Pelmora2D::Action::Bind<&Splash::OnBackClick>(this));
    if (game->TouchController().HasListener(*this)) {
        game->TouchController().RemoveListener(*this);
    }
}

void Splash::HideAll() {
    std::shared_ptr<LayerColor> black = BlackLayer();
    black->SetOpacityFloat(0);
    AddChild(black, CoverLayer);
    // The notice is shown only once this cover is opaque.
    Tweens::FadeTo(*black, HideSeconds, 1.0f).OnComplete([this] { ShowHeadphones(); });
}

void Splash::ShowHeadphones() {
    notice_ = Node::Create();
    notice_->SetOpacityFloat(0);
    AddChild(notice_, CoverLayer);
    notice_->AddChild(BlackLayer(), 0);
    auto headphones = Node::Create<Sprite>(ArtName(Content::LoadingArt::Headphones));
    headphones->SetPosition(Content::ScreenConstants::ScreenCenter);
    notice_->AddChild(headphones, 0);
    std::shared_ptr<Controls::VelvaneLabel> label =
        Controls::VelvaneLabelUtil::CreateMultilineLabel(NoticeFontSize, HeadphonesKey);
    label->SetColor(Content::VelvaneConstants::InterfaceGreyColor);
    label->SetPosition(NoticeLabelOffset);
    headphones->AddChild(label, 0);
    Tweens::FadeTo(*notice_, NoticeFadeSeconds, 1.0f).OnComplete([this] {
        // The wait is scheduled on notice_; exited_ lets the exit event fire only once.
        Tweens::Schedule(*notice_, NoticeSeconds, [this](Node&) {
            if (!exited_) {
                exited_ = true;
                exitEvent_.SendEvent();
            }
        });
    });
}

}  // namespace Velvane::Screens
