/*
 * Runs the first level's rose. The constructor swaps the level's clip for an empty node holding a
 * FinalRose, and on a new level it plays the opening scene as a chain of callbacks. Tween
 * completion, clip end events and Schedule timers carry control from the light's flicker to
 * LookAtBonuses, which removes the scene's clips and shows the FinalRose. After that, Update sinks
 * the rose's play head and ApplyBonus lifts it, both by changing the player's speed.
 */
#include "gameplay/rose/RoseBodyClip.h"

#include <box2d/b2_body.h>

#include <numbers>

#include "content/catalog/ClipCatalog.h"
#include "content/config/VelvaneConfig.h"
#include "controls/Button.h"
#include "controls/IntroPlayer.h"
#include "engine/effects/TweeningExtensions.h"
#include "engine/effects/tweening/Tweener.h"
#include "engine/sound/SoundManager.h"
#include "engine/util/Exceptions.h"
#include "engine/visual/ClickableLayer.h"
#include "engine/visual/MovieClip.h"
#include "engine/visual/NodeValues.h"
#include "engine/visual/Sprite.h"
#include "engine/visual/animation/AnimationNode.h"
#include "gameplay/hero/HeroBodyClip.h"
#include "gameplay/hero/HeroEye.h"
#include "gameplay/level/LevelBuilderBase.h"
#include "gameplay/physics/FarseerUtil.h"
#include "gameplay/rose/RoseClips.h"
#include "gameplay/screen/VelvaneGame.h"

namespace Velvane::Gameplay {

using Pelmora2D::Action;
using Pelmora2D::Vector2;
using Pelmora2D::Visual::AnimationNode;
using Pelmora2D::Visual::IAnimatedNode;
using Pelmora2D::Visual::MovieClip;
using Pelmora2D::Visual::NodeTouch;
using Pelmora2D::Visual::NodeValues;
using Pelmora2D::Visual::Sprite;
using BaseNode = Pelmora2D::Visual::Node;

namespace {

constexpr float kSkipScale = 1.3f;
constexpr float kSkipIconScale = 0.75f;
constexpr float kSkipFadeSeconds = 0.3f;
// The light's opacity before the flicker and at the end of each of its fades.
constexpr float kLightStart = 150.0f / 255;
// Five targets, one per flicker fade, ending at 0 so the light is out when GoDown runs.
constexpr float kLightSteps[RoseBodyClip::FlickerSteps] = {50.0f / 255, 100.0f / 255, 30.0f / 255,
                                                           80.0f / 255, 0};
// A light lifts the rose at this many frames a second of speed; one below frame 30 adds as much.
constexpr float kBonusSpeed = 0.3f;
constexpr float kBonusFrameLimit = 30;
// The sinking speed changes by dt / 20 times the frame each update, down to -1.
constexpr float kSinkDivisor = 20;
// The main leaf plays only up to this frame, where it is bent, until the first leaf has fallen.
constexpr float kMainLeafBentFrame = 79;
const Vector2 kPuddleOffset{-80, -1};
const Vector2 kBonusOffset{0, 30};
// Vertical impulse given to the hero as it hops out of the puddle.
constexpr float kHopImpulse = 2;
constexpr float kLookAtRoseAngle = std::numbers::pi_v<float> / 6;
constexpr float kLookAtBonusesAngle = 2.792527f;

void Stop(IAnimatedNode& clip) {
    clip.SetRepeat(false);
    clip.SetStoped(true);
}

}  // namespace

RoseBodyClip::RoseBodyClip(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                           std::shared_ptr<Content::Hashtable> config)
    : StickyBodyClip(builder, std::move(body), std::move(clip), std::move(config)) {
    if (Body()) {
        // The body is kinematic, so collisions and gravity do not move the rose.
        Body().SetType(b2_kinematicBody);
    }
    node_ = BaseNode::Create();
    if (const NodePtr& itemClip = Clip()) {
        node_->SetPosition(itemClip->Position());
        // The empty node takes the level clip's place and position in its parent, and becomes this
        // item's clip.
        LevelBuilderBase::ReplaceChildWith(*itemClip, node_);
    }
    SetClip(node_);
    game_ = &Game();
    rose_ = BaseNode::Create<FinalRose>();
    rose_->Player().SetRepeat(false);
    rose_->Player().SetStoped(true);
    rose_->Player().SetSpeed(0);
    game_->SetEndRose(this);
    node_->AddChild(rose_, 0);
    // Only a new level plays the scene. Otherwise the rose starts sinking at once.
    if (game_->IsNewLevel()) {
        PlayIntro();
    } else {
        decaying_ = true;
    }
}

Vector2 RoseBodyClip::BonusTarget() {
    return node_->Position() + kBonusOffset;
}

void RoseBodyClip::ApplyBonus() {
    auto& player = rose_->Player();
    player.SetStoped(false);
    // Below frame 1 the speed is set to 0.3, dropping any sinking speed. From frame 1 up to 30 a
    // light adds 0.3, so a speed of -0.5 becomes -0.2.
    if (player.CurrentFrame() < 1) {
        player.SetSpeed(kBonusSpeed);
    } else if (player.CurrentFrame() < kBonusFrameLimit) {
        player.SetSpeed(player.Speed() + kBonusSpeed);
    }
}

void RoseBodyClip::Update(float dt) {
    StickyBodyClip::Update(dt);
    if (decaying_) {
        auto& player = rose_->Player();
        // Sinking speeds up with the frame: at frame 40 with dt 0.02 the speed falls by 0.04 per
        // update. It stops falling once it reaches -1 or below.
        if (player.Speed() > -1) {
            player.SetSpeed(player.Speed() - dt / kSinkDivisor * player.CurrentFrame());
        }
        player.SetStoped(false);
    }
    // Runs once, on the first update that advances time on a new level. It hides the hero, turns
    // off its random eye animations and hides the bonuses until the scene shows them.
    if (!introBegun_ && dt > 0 && game_->IsNewLevel()) {
        introBegun_ = true;
        if (HeroBodyClip* hero = game_->Hero()) {
            hero->Eye()->SetRandomAnimationsEnabled(false);
            hero->Container()->SetVisible(false);
        }
        game_->HideBonuses();
    }
}

void RoseBodyClip::OnSkipClick(NodeTouch /*touch*/) {
    if (!game_->Paused()) {
        game_->Restart();
    }
}

void RoseBodyClip::PlayIntro() {
    VelvaneGame& game = PlayScreen();
    skipButton_ = BaseNode::Create<Controls::Button>("menu/McButtonBackground", "menu/McButtonPressed",
                                                     "common/McSkipIcon");
    skipButton_->TouchEndEvent().AddListener(
        Pelmora2D::ActionOf<NodeTouch>::Bind<&RoseBodyClip::OnSkipClick>(this));
    skipButton_->SetBaseScale(kSkipScale);
    skipButton_->SetScale(kSkipScale);
    skipButton_->IconSprite()->SetScale(kSkipIconScale);
    skipButton_->SetColor(game.ButtonsColor());
    game.ClickableLayer()->AddChild(skipButton_, 0);
    // The back button's place mirrored top to bottom.
    const Vector2 back = Content::VelvaneConfig::BackButtonPosition();
    // The y is mirrored: with a root height of 768 and the back button at y 60, the skip button
    // sits at y 708.
    skipButton_->SetPosition({back.X, Content::VelvaneConfig::RootSize().Y - back.Y});

    game.HideRestartButton();
    introPlayer_ = BaseNode::Create<Controls::IntroPlayer>(game);
    game.LevelLayer()->AddChild(introPlayer_, 0);

    stem_ = CreateRoseClip<MovieClip>("McStebloAnimation");
    headLight_ = CreateRoseClip<Sprite>("McRoseHeadLight");
    headBack_ = CreateRoseClip<Sprite>("McRoseHeadBack");
    headFront_ = CreateRoseClip<AnimationNode>("McRoseHeadFront");
    headDown_ = CreateRoseClip<AnimationNode>("McRoseHeadDown");
    // The drooping head's light stays hidden, and outside its clip's animation, for the whole
    // scene.
    if (auto* content = dynamic_cast<AnimationNode*>(headDown_->FindChild("content"))) {
        if (BaseNode* light = content->FindChild("light")) {
            light->SetVisible(false);
        }
        content->IgnoreAnimations("light");
    }
    mainLeaf_ = CreateRoseClip<AnimationNode>("McLystokMain");
    if (auto* tear = dynamic_cast<IAnimatedNode*>(mainLeaf_->FindChild("tear"))) {
        Stop(*tear);
    }
    const Vector2 at = node_->Position();
    leaf1_ = CreateRoseClip<AnimationNode>("McLystok1");
    Stop(*leaf1_);
    leaf1_->SetPosition(at);
    leaf1_->SetSpeed(0.5f);
    leaf1_->SetAnimationDiscrete(false);
    game.LevelLayer()->AddChild(leaf1_, 0);
    leaf2_ = CreateRoseClip<AnimationNode>("McLystok2");

    // During the scene, these three separate clips are shown instead of the FinalRose.
    rose_->SetVisible(false);
    parts_ = {stem_, headDown_, leaf2_};

    puddle_ = CreateRoseClip<AnimationNode>("McPuddle");
    puddle_->SetPosition(at + kPuddleOffset);
    puddle_->SetRepeat(false);
    puddle_->SetVisible(false);
    puddle_->SetStoped(true);
    puddle_->SetSpeed(0.7f);
    puddle_->SetAnimationDiscrete(false);
    game.LevelLayer()->AddChild(puddle_, 0);

    // Each part starts stopped on the rose node. The cast to a reference throws std::bad_cast for
    // a part that cannot play frames.
    for (const NodePtr& part : parts_) {
        Stop(dynamic_cast<IAnimatedNode&>(*part));
        node_->AddChild(part, 0);
    }
    Stop(*mainLeaf_);
    mainLeaf_->SetPosition(at);
    game.LevelLayer()->AddChild(mainLeaf_, 0);
    node_->AddChild(headBack_, 0);
    node_->AddChild(headLight_, 0);
    node_->AddChild(headFront_, 0);

    // Holds the main leaf at its bent frame until OnLeaf1Fall lifts the cap.
    mainLeaf_->Player().SetMaxFrame(kMainLeafBentFrame);
    // The drooping head is hidden and frozen until GoDown swaps it in for the upright head
    // sprites.
    headDown_->SetVisible(false);
    headDown_->SetUpdating(false);
    if (auto* content = dynamic_cast<IAnimatedNode*>(headDown_->FindChild("content"))) {
        content->SetRepeat(false);
    }
    leaf1_->EndEvent().AddListener(Action::Bind<&RoseBodyClip::OnLeaf1Fall>(this));
    game.SetTouchesEnabled(false);

    headLight_->SetOpacityFloat(kLightStart);
    // Five fades of 2.5 seconds each, 12.5 seconds in all, from 150/255 down to 0. When the
    // sequence completes, the droop starts.
    auto& flicker = headLight_->Tweener().StartSequence();
    for (float opacity : kLightSteps) {
        flicker.Append(FlickerStepSeconds).Tween(NodeValues::Opacity(), opacity);
    }
    flicker.OnComplete(Action::Bind<&RoseBodyClip::GoDown>(this));
}

void RoseBodyClip::GoDown() {
    // Swaps the upright head sprites for the drooping head and starts every clip of the droop at
    // once.
    headFront_->SetVisible(false);
    headBack_->SetVisible(false);
    headLight_->SetVisible(false);
    headDown_->SetVisible(true);
    headDown_->SetUpdating(true);
    for (const NodePtr& part : parts_) {
        dynamic_cast<IAnimatedNode&>(*part).SetStoped(false);
    }
    leaf1_->SetStoped(false);
    mainLeaf_->SetStoped(false);
}

void RoseBodyClip::OnLeaf1Fall() {
    // Lifts the cap to the clip's full length, so the main leaf and its tear play on past the bent
    // frame.
    mainLeaf_->Player().SetMaxFrame(static_cast<float>(mainLeaf_->TotalFrames()));
    mainLeaf_->SetStoped(false);
    if (auto* tear = dynamic_cast<IAnimatedNode*>(mainLeaf_->FindChild("tear"))) {
        tear->SetStoped(false);
    }
    mainLeaf_->EndEvent().AddListener(Action::Bind<&RoseBodyClip::OnLeafMainEnd>(this));
}

void RoseBodyClip::OnLeafMainEnd() {
    // The listener is removed first, so the leaf's end event starts the puddle only once.
    mainLeaf_->EndEvent().RemoveListener(Action::Bind<&RoseBodyClip::OnLeafMainEnd>(this));
    Schedule(Action::Bind<&RoseBodyClip::ShowPuddle>(this), PuddleDelay);
}

void RoseBodyClip::ShowPuddle() {
    puddle_->SetVisible(true);
    puddle_->SetStoped(false);
    puddle_->EndEvent().AddListener(Action::Bind<&RoseBodyClip::OnPuddleEnd>(this));
}

void RoseBodyClip::OnPuddleEnd() {
    Pelmora2D::Sound::SoundManager::PlaySound("begin5", 0.5f);
    // The listener is removed so that later ends of the puddle do not run this again.
    puddle_->EndEvent().RemoveListener(Action::Bind<&RoseBodyClip::OnPuddleEnd>(this));
    if (HeroBodyClip* hero = game_->Hero()) {
        const BodyHandle& body = hero->Body();
        // The hero becomes dynamic at the puddle. It is a sensor while it hops, so it passes
        // through what it touches, and it cannot spin until FinishMovie.
        body.SetType(b2_dynamicBody);
        hero->SetPosition(puddle_->Position());
        FarseerUtil::SetSensor(body, true);
        hero->Container()->SetVisible(true);
        hero->Eye()->SetRandomAnimationsEnabled(false);
        body.ApplyLinearImpulse({0, kHopImpulse}, body.WorldCenter(), true);
        body.SetFixedRotation(true);
        body.SetAngularVelocity(0);
    }
    // Both timers start now: the jump after 0.5 s and the look at the rose after 2.5 s.
    Schedule(Action::Bind<&RoseBodyClip::OnHeroJump>(this), JumpDelay);
    Schedule(Action::Bind<&RoseBodyClip::LookAtRose>(this), LookAtRoseDelay);
}

void RoseBodyClip::OnHeroJump() {
    if (HeroBodyClip* hero = game_->Hero()) {
        FarseerUtil::SetSensor(hero->Body(), false);
    }
    puddle_->SetRewind(true);
    puddle_->SetStoped(false);
}

void RoseBodyClip::LookAtRose() {
    if (HeroBodyClip* hero = game_->Hero()) {
        HeroEye& eye = *hero->Eye();
        eye.SetFollowVelocity(false);
        // The look amount is reset, and marked dirty, only when it is not already 0.
        if (eye.LookAmount() != 0) {
            eye.SetLookAmount(0);
            eye.SetLookDirty(true);
        }
        hero->SetEyeTargetAngle(kLookAtRoseAngle);
    }
    // The bonuses show 1 s from here and the eye turns to them after 1.5 s, which is 4 s after the
    // puddle ended.
    Schedule(Action::Bind<&RoseBodyClip::LookAtBonuses>(this), LookAtBonusesDelay);
    Schedule(Action::Bind<&RoseBodyClip::ShowPlayScreenBonuses>(this), ShowBonusesDelay);
}

void RoseBodyClip::ShowPlayScreenBonuses() {
    game_->ShowBonuses();
}

void RoseBodyClip::LookAtBonuses() {
    if (HeroBodyClip* hero = game_->Hero()) {
        hero->SetEyeTargetAngle(kLookAtBonusesAngle);
    }
    // FinishMovie runs 1.5 s later. The skip listener is removed so a late tap cannot restart the
    // level, and the button fades before it is hidden.
    Schedule(Action::Bind<&RoseBodyClip::FinishMovie>(this), FinishMovieDelay);
    skipButton_->TouchEndEvent().RemoveListener(
        Pelmora2D::ActionOf<NodeTouch>::Bind<&RoseBodyClip::OnSkipClick>(this));
    Pelmora2D::Effects::TweeningExtensions::FadeTo(*skipButton_, kSkipFadeSeconds, 0.0f)
        .OnComplete(Action::Bind<&RoseBodyClip::HideSkipButton>(this));
    game_->ShowRestartButton();
    // The scene ends here: the rose begins sinking, the FinalRose is shown, and the scene's rose
    // and puddle clips leave the tree.
    decaying_ = true;
    rose_->SetVisible(true);
    for (const NodePtr& part : parts_) {
        part->RemoveFromParent();
    }
    leaf1_->RemoveFromParent();
    mainLeaf_->RemoveFromParent();
    headFront_->RemoveFromParent();
    headBack_->RemoveFromParent();
    headLight_->RemoveFromParent();
    puddle_->RemoveFromParent();
}

void RoseBodyClip::HideSkipButton() {
    skipButton_->SetVisible(false);
}

void RoseBodyClip::FinishMovie() {
    // Gives the hero back its idle eye animations, velocity following and free rotation, then
    // turns touches back on.
    if (HeroBodyClip* hero = game_->Hero()) {
        hero->Eye()->SetRandomAnimationsEnabled(true);
        hero->Eye()->SetFollowVelocity(true);
        hero->Body().SetFixedRotation(false);
        hero->Body().SetAngularVelocity(0);
    }
    game_->SetTouchesEnabled(true);
}

}  // namespace Velvane::Gameplay
