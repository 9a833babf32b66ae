/*
 * Drives the hero in the game's ending. On a completed finish it starts music, shakes, schedules
 * lights by star count, zooms, hides the buttons behind stripes and schedules AfterShake.
 * AfterShake makes the body dynamic and sets it walking left until it has covered WalkDistance.
 * StopWalk then freezes it and starts a scheduled chain: it looks at the rose, then either smiles
 * or watches the rose's tear and turns sad, and both paths end in ShowOutro. The outro lives in a
 * shared slot so the game's back listener can dispose it without holding the hero.
 */
#include "gameplay/finale/EndHeroBodyClip.h"

#include <box2d/b2_body.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <variant>

#include "content/effects/HeroTail.h"
#include "content/effects/RandomDraw.h"
#include "content/effects/particles/ParticleSystem.h"
#include "controls/MovieStripesView.h"
#include "controls/Outro.h"
#include "engine/effects/TweeningExtensions.h"
#include "engine/effects/tweening/Tweener.h"
#include "engine/graphics/BlendMode.h"
#include "engine/sound/SoundManager.h"
#include "engine/visual/MovieClip.h"
#include "gameplay/finale/EndRoseBodyClip.h"
#include "gameplay/hero/HeroEye.h"
#include "gameplay/level/VelvaneLevelBuilder.h"
#include "gameplay/objects/EnergyPart.h"
#include "gameplay/physics/FarseerUtil.h"
#include "gameplay/screen/Actions.h"
#include "gameplay/screen/VelvaneGame.h"
#include "progress/UserData.h"

namespace Velvane::Gameplay {

using Pelmora2D::Action;
using Pelmora2D::Vector2;
using Pelmora2D::Sound::SoundManager;
using BaseNode = Pelmora2D::Visual::Node;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Eye angles (radians): up and to the left at the rose, down-left at its tear, straight down.
constexpr float kRoseAngle = 3 * kPi / 4;
constexpr float kTearAngle = 3.7699113f;
constexpr float kSadAngle = 4.712389f;
// The sad tail droops by 70 degrees over two seconds.
constexpr float kTailDrop = -1.2217306f;
constexpr float kTailDropSeconds = 2;
// All the stars of the game's levels.
constexpr int kStarsEnd = 140;
constexpr float kLightsPerStar = 0.33333334f;
constexpr float kLightGlowSeconds = 0.5f;

// The eye stops looking anywhere (the look is marked changed only when it was not 0).
void ClearLook(HeroEye& eye) {
    // The look is marked dirty only when it actually changes, so an eye already at 0 is not
    // updated again.
    if (eye.LookAmount() != 0) {
        eye.SetLookAmount(0);
        eye.SetLookDirty(true);
    }
}

}  // namespace

void EndHeroBodyClip::OutroSlot::Dispose() {
    // Back may arrive before ShowOutro, while the slot is still empty.
    if (Outro) {
        Outro->Dispose();
    }
}

EndHeroBodyClip::EndHeroBodyClip(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                                 std::shared_ptr<Content::Hashtable> config)
    : HeroBodyClip(builder, std::move(body), std::move(clip), std::move(config)),
      outroSlot_(std::make_shared<OutroSlot>()) {}

void EndHeroBodyClip::Initialize() {
    HeroBodyClip::Initialize();
    VelvaneGame& game = Game();
    if (const auto& energy = game.EnergyParticles()) {
        energy->SetBlendMode(Pelmora2D::Graphics::BlendMode::Additive);
    }
    Eye()->SetRandomAnimationsEnabled(false);
    // The play screen may outlive the hero: its back listener holds the credits' slot only.
    game.BackEvent().AddListener(Action::Bind<&OutroSlot::Dispose>(outroSlot_));
}

EndHeroBodyClip::~EndHeroBodyClip() = default;

void EndHeroBodyClip::OnBack() {
    outroSlot_->Dispose();
}

bool EndHeroBodyClip::RoseSaved() const {
    return Game().Progress().RoseSaved();
}

void EndHeroBodyClip::Update(float dt) {
    HeroBodyClip::Update(dt);
    if (FinishHandled() && Tail()) {
        Tail()->Update(dt);
    }
    // walking_ is set only by AfterShake, so nothing below runs before the shake ends.
    if (!walking_) {
        return;
    }
    const BodyHandle& body = Body();
    // Caps horizontal velocity at -WalkSpeed, so the hero moves left at least that fast. Forcing
    // stops once stopped_ is set or the body is static.
    if (!stopped_ && body.Type() != b2_staticBody) {
        const Vector2 velocity = body.LinearVelocity();
        body.SetLinearVelocity({std::min(-WalkSpeed, velocity.X), velocity.Y});
    }
    // walkStartX_ minus the current X is the distance walked left. The walk ends when that
    // distance is within WalkTolerance of WalkDistance and the horizontal speed is below
    // HaltSpeed.
    if (!stopped_ && std::abs(walkStartX_ - Container()->Position().X - WalkDistance) < WalkTolerance &&
        std::abs(body.LinearVelocity().X) < HaltSpeed) {
        StopWalk();
    }
}

void EndHeroBodyClip::StopWalk() {
    const BodyHandle& body = Body();
    // Making the body static also stops the velocity forcing in Update.
    body.SetType(b2_staticBody);
    body.SetLinearVelocity({0, 0});
    body.SetAngularVelocity(0);
    stopped_ = true;
    SetSleeping(true);
    Eye()->SetFollowVelocity(false);
    ClearLook(*Eye());
    SoundManager::PlaySound("brisuIsHoping", 0.3f);
    // LookAtRose fires on both paths. The saved path then smiles at SmileDelay, while the other
    // path runs the tear chain from TearDelay.
    Schedule(Action::Bind<&EndHeroBodyClip::LookAtRose>(this), LookAtRoseDelay);
    if (RoseSaved()) {
        Schedule(Action::Bind<&EndHeroBodyClip::SmileAfterLook>(this), SmileDelay);
    } else {
        Schedule(Action::Bind<&EndHeroBodyClip::LookAtTear>(this), TearDelay);
    }
}

void EndHeroBodyClip::UpdateShadow(float dt) {
    // Once stopped, the shadow is driven by the opacity timer instead of the base hero's shadow
    // update.
    if (stopped_) {
        UpdateShadowOpacityTime(true, dt);
    } else {
        HeroBodyClip::UpdateShadow(dt);
    }
}

void EndHeroBodyClip::FinishReached(Vector2 /*target*/) {
    // A finish reached before the level counts as completed is ignored.
    if (!Completed()) {
        return;
    }
    VelvaneGame& game = Game();
    SoundManager::PlayMusic(RoseSaved() ? "ending2" : "ending1");
    const Vector2 at = Container()->Position();
    Actions::ShakeWithDurationPositionOffsetCountScaleDiff(*Container(), ShakeSeconds, at, ShakeOffset, ShakeCount,
                                                           ShakeScaleDifference);
    // AfterShake is scheduled after the same ShakeSeconds as the shake, so walking starts when the
    // shake ends.
    Schedule(Action::Bind<&EndHeroBodyClip::AfterShake>(this), ShakeSeconds);
    CreateLights();
    game.ZoomToScaleTime(at, ZoomScale, ZoomSeconds);
    game.SetTouchesEnabled(false);
    Eye()->SetRandomAnimationsEnabled(false);
    AddStripesView();
    game.RenewGround();
    Schedule(Action::Bind<&EndHeroBodyClip::PlayShakeSound>(this), ShakeSoundDelay);
}

void EndHeroBodyClip::AddStripesView() {
    VelvaneGame& game = Game();
    stripes_ = BaseNode::Create<Controls::BackMovieStripes>();
    // Leaving the stripes calls the game's Back.
    stripes_->ExitEvent().AddListener(Action::Bind<&VelvaneGame::Back>(&game));
    game.AddChild(stripes_, StripesLayer);
    VelvaneGame::HideButton(game.PauseButton().get());
    VelvaneGame::HideButton(game.RestartButton().get());
    stripes_->Show();
}

// Counts each i from 1 while i is below stars × kLightsPerStar. For example, 140 stars give a
// share of about 46.67 and so 46 lights, 4 stars give 1 light, and 3 stars give a share of 1.0 and
// no lights.
int EndHeroBodyClip::LightCount(int stars) {
    const float share = static_cast<float>(stars) * kLightsPerStar;
    int count = 0;
    for (int i = 1; static_cast<float>(i) < share; ++i) {
        ++count;
    }
    return count;
}

void EndHeroBodyClip::CreateLights() {
    const int stars = Game().Progress().GetStarsEnd(0, kStarsEnd);
    const float share = static_cast<float>(stars) * kLightsPerStar;
    const int count = LightCount(stars);
    for (int i = 1; i <= count; ++i) {
        // Ever closer together towards the end.
        const float delay = std::sin(static_cast<float>(i) / share * kPi / 2) * LightsSeconds;
        Schedule([this] { CreateLight(); }, delay);
    }
    // The lights run only after this call returns, so each one starts from FirstLightSpeed. Each
    // light then adds LightSpeedStep, and the speed is capped at MaxLightSpeed.
    lightSpeed_ = FirstLightSpeed;
}

void EndHeroBodyClip::CreateLight() {
    VelvaneGame& game = Game();
    // The heading is a random angle over the full circle.
    const float heading = 2 * kPi * Content::Effects::NextFloat();
    auto light = Content::Effects::Satellite::Create<EnergyPart>(&game, game.EnergyParticles()->AddOrGetInvisible(),
                                                                 this, heading, Container()->Position());
    light->SetLife(1 + Content::Effects::NextFloat());
    light->Collect();
    light->SetSpeed(std::min(MaxLightSpeed, lightSpeed_));
    lightSpeed_ += LightSpeedStep;
    // The lights are kept in lights_, so the hero owns them.
    lights_.push_back(std::move(light));
    Eye()->SetGlowTime(kLightGlowSeconds);
}

void EndHeroBodyClip::AfterShake() {
    // Clearing the container's tweens stops the shake from moving it while physics takes over.
    Container()->Tweener().Clean();
    // Clearing the flag also stops the extra tail update in Update.
    SetFinishHandled(false);
    const BodyHandle& body = Body();
    body.SetType(b2_dynamicBody);
    // The body becomes a dynamic non-sensor so it collides and can walk.
    FarseerUtil::SetSensor(body, false);
    walking_ = true;
    walkStartX_ = Container()->Position().X;
    Eye()->SetRandomAnimationsEnabled(false);
    SoundManager::PlaySound("newClip1", 0.5f);
}

void EndHeroBodyClip::PlayShakeSound() {
    SoundManager::PlaySound("brisuIsTrying", 0.3f);
}

void EndHeroBodyClip::LookAtRose() {
    SetEyeTargetAngle(kRoseAngle);
}

void EndHeroBodyClip::SmileAfterLook() {
    ClearLook(*Eye());
    Eye()->Smile();
    smiled_ = true;
    Schedule(Action::Bind<&EndHeroBodyClip::ShowOutro>(this), OutroDelay);
}

void EndHeroBodyClip::LookAtTear() {
    // Without the ending rose under "rose" there is no tear to watch; the ending goes on.
    if (const LevelBuilderBase::IdObject* object = LevelBuilder().ObjectById("rose")) {
        if (BodyClip* const* clip = std::get_if<BodyClip*>(object)) {
            if (auto* rose = dynamic_cast<EndRoseBodyClip*>(*clip)) {
                rose->DropTear();
            }
        }
    }
    Schedule(Action::Bind<&EndHeroBodyClip::LookAfterTear>(this), AfterTearDelay);
}

void EndHeroBodyClip::LookAfterTear() {
    SetEyeTargetAngle(kTearAngle);
    Schedule(Action::Bind<&EndHeroBodyClip::LookAtRose2>(this), SecondLookDelay);
}

void EndHeroBodyClip::LookAtRose2() {
    SetEyeTargetAngle(kRoseAngle);
    Schedule(Action::Bind<&EndHeroBodyClip::BecomeSad>(this), SadDelay);
}

void EndHeroBodyClip::BecomeSad() {
    SetEyeTargetAngle(kSadAngle);
    SoundManager::PlaySound("saddness", 0.8f);
    HeroEye& eye = *Eye();
    eye.PlayAnimation({std::string("McEyeCloseSlow"), std::nullopt, false, false}, true);
    eye.SetRestoreDefault(false);
    // The eye half-closes and stays so.
    if (auto* closing = dynamic_cast<Pelmora2D::Visual::MovieClip*>(eye.EyeClip().get())) {
        // Capping the frame and turning repeat off leaves the eye held half-closed at SadEyeFrame.
        closing->Player().SetMaxFrame(SadEyeFrame);
        closing->Player().SetRepeat(false);
    }
    if (const auto& tail = Tail()) {
        // The droop is relative to the tail's current rotation.
        Pelmora2D::Effects::TweeningExtensions::RotateTo(*tail, kTailDropSeconds, tail->Rotation() + kTailDrop);
    }
    sad_ = true;
    Schedule(Action::Bind<&EndHeroBodyClip::ShowOutro>(this), OutroDelay);
}

void EndHeroBodyClip::ShowOutro() {
    // The outro is stored in the shared slot so that OnBack and the game's back listener can
    // dispose it.
    outroSlot_->Outro = BaseNode::Create<Controls::Outro>(RoseSaved());
    Game().AddChild(outroSlot_->Outro, OutroLayer);
}

}  // namespace Velvane::Gameplay
