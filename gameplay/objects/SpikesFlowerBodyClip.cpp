/*
 * Builds the spiked flower's look around its movie-clip mouth and runs its swallow cycle. The
 * constructor wraps the view in a SingleMovieSpikesView and puts a head node beside it that holds
 * a shadow and the stem. Update keeps that head on the view's place and rotation, creates the eye
 * once the head is on stage, updates the eye and then rebuilds the stem from the eye's new place.
 * A contact with an eatable while the mouth is fully open draws the victim in and plays the mouth
 * forward; OnCloseEnd holds it shut, Open plays it back and CreateDeadEye spits out a fading
 * physics eye. eaten_ and deadEyes_ carry the victim and the live dead eyes between these steps.
 */
#include "gameplay/objects/SpikesFlowerBodyClip.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>

#include <cmath>
#include <optional>
#include <string>

#include "content/catalog/ClipCatalog.h"
#include "content/effects/RandomDraw.h"
#include "content/tables/VelvaneConstants.h"
#include "engine/effects/tweening/Tween.h"
#include "engine/sound/SoundManager.h"
#include "engine/util/Delegate.h"
#include "engine/util/Exceptions.h"
#include "engine/util/VectorUtil.h"
#include "engine/visual/MovieClip.h"
#include "engine/visual/NodeValues.h"
#include "engine/visual/Sprite.h"
#include "engine/visual/VisualState.h"
#include "gameplay/IEatable.h"
#include "gameplay/hero/HeroBodyClip.h"
#include "gameplay/level/LevelBuilderBase.h"
#include "gameplay/level/VelvaneLevelBuilder.h"
#include "gameplay/objects/FlowerEye.h"
#include "gameplay/objects/SpikesFlowerSprite.h"
#include "gameplay/objects/balloon/BaloonBodyClip.h"
#include "gameplay/physics/Box2DConfig.h"
#include "gameplay/physics/PhysicsWorld.h"
#include "gameplay/screen/VelvaneGame.h"
#include "progress/UserData.h"

namespace Velvane::Gameplay {

using Pelmora2D::Action;
using Pelmora2D::Vector2;
using Pelmora2D::Sound::SoundManager;
using Pelmora2D::Visual::MovieClip;
using Pelmora2D::Visual::Node;
using Pelmora2D::Visual::NodeValues;
using Pelmora2D::Visual::Sprite;

namespace {

constexpr float kEyeScale = 0.7f;
// A swallowed balloon leaves a smaller eye.
constexpr float kBalloonEyeScale = 0.7f;
// How the swallowed one is drawn in: metres per update, seconds until the failure, final scale,
// seconds of shrinking.
constexpr float kEatSpeed = 0.5f;
constexpr float kEatPause = 1.3f;
constexpr float kEatScale = 0;
constexpr float kEatSeconds = 0.2f;

// Adds the node's rotation to that of every ancestor up to the root, giving its rotation on stage;
// for example 0.2 in a head under a parent at 0.5 gives 0.7.
float RootRotation(const Node& node) {
    float rotation = 0;
    for (const Node* n = &node; n != nullptr; n = n->Parent()) {
        rotation += n->Rotation();
    }
    return rotation;
}

}  // namespace

SpikesFlowerBodyClip::SingleMovieSpikesView::SingleMovieSpikesView(std::shared_ptr<MovieClip> clip)
    : clip_(std::move(clip)) {
    // The constructor passes the result of a dynamic_pointer_cast, so a view that is not a movie
    // clip arrives here as null.
    if (!clip_) {
        throw Pelmora2D::InvalidCastException("Unable to cast the flower's view to type 'MovieClip'.");
    }
}

bool SpikesFlowerBodyClip::SingleMovieSpikesView::FullyOpen() const {
    // The frame is a float, so frame 0 is matched within a small tolerance. A mouth still playing,
    // or stopped at its closed last frame, is not open.
    return clip_->Stoped() && std::abs(clip_->CurrentFrame()) < 0.0001f;
}

SpikesFlowerBodyClip::SpikesFlowerBodyClip(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                                           std::shared_ptr<Content::Hashtable> config)
    : VelvaneBodyClip(builder, std::move(body), std::move(clip), std::move(config)) {
    VelvaneGame& game = Game();
    const std::string variant = game.Choose<std::string>("", std::nullopt, std::string("McSpikesViewWhite"),
                                                         std::nullopt, std::string("McSpikesView_6"));
    // An empty choice keeps the level's own view. Otherwise the clip is swapped before the mouth
    // wraps it, so the cast check below applies to the final view.
    if (!variant.empty() && Clip()) {
        SetClip(LevelBuilderBase::ReplaceClipWithNode(*Clip(), Content::ClipCatalog::Create(variant)));
    }
    mouth_ = std::make_unique<SingleMovieSpikesView>(std::dynamic_pointer_cast<MovieClip>(Clip()));
    Node& view = *Clip();
    head_ = Node::Create<Node>();
    // The head is a sibling placed before the view, and it copies the view's place and rotation;
    // Update keeps it there every frame.
    LevelBuilder().AddChildBefore(head_, view);
    head_->SetPosition(view.Position());
    head_->SetRotation(view.Rotation());
    auto shadow = Node::Create<Sprite>(std::string("common/McSpikesFlowerShadow"));
    // The shadow sits on layer 0 and the stem on layer -1. The eye, added later, also uses layer
    // 0.
    shadow->SetScale(view.ScaleX());
    head_->AddChild(shadow, 0);
    MovieClip& mouth = mouth_->Clip();
    // The mouth starts stopped; from frame 0 this counts as fully open, so the flower can swallow
    // from the first contact.
    mouth.SetStoped(true);
    mouth.SetSpeed(MouthSpeed);
    stem_ = Node::Create<SpikesFlowerSprite>(*this, view.ScaleX());
    // Rebuilt once per frame by the flower, after the eye has moved.
    stem_->SetUpdating(false);
    head_->AddChild(stem_, -1);
}

SpikesFlowerBodyClip::~SpikesFlowerBodyClip() = default;

Vector2 SpikesFlowerBodyClip::EyePoint() const {
    return eye_ ? eye_->Position() : EyePointInHead;
}

void SpikesFlowerBodyClip::CreateEye() {
    VelvaneGame& game = Game();
    // The head's matrix must reflect its current placement before EyePointInHead is carried from
    // head pixels to the stage.
    head_->RefreshParentTransformations();
    const Vector2 global = head_->GetVisualState()->Matrix.Transform(EyePointInHead);
    // The stage point is turned into level-layer pixels and then into metres, the units FlowerEye
    // takes for its place.
    const Vector2 metres = game.LevelLayer()->GlobalToLocal(global, true) * game.PhysicsScale();
    eye_ = Node::Create<FlowerEye>(&game, true, metres);
    const std::string art = game.Choose<std::string>("common/McFlowerHead", std::nullopt,
                                                     std::string("chapter4/McFlowerHeadWhite"), std::nullopt,
                                                     std::string("chapter6/McFlowerHead_6"));
    eye_->AddChild(Node::Create<Sprite>(art), -1);
    // The eye keeps 0.7 of the view's X scale; a view at scale 2 gives an eye at 1.4.
    eye_->SetScale(kEyeScale * Clip()->ScaleX());
    // Its owner runs its update.
    eye_->SetUpdating(false);
    head_->AddChild(eye_, 0);
    eye_->SetPosition(EyePointInHead);
    // RootRotation walks the parents, so the offset is only right once the eye has been added to
    // the head.
    eye_->SetAngleOffset(RootRotation(*eye_));
}

void SpikesFlowerBodyClip::Update(float dt) {
    VelvaneBodyClip::Update(dt);
    head_->SetPosition(Clip()->Position());
    head_->SetRotation(Clip()->Rotation());
    // The eye waits until the head has a root, because CreateEye needs the head's stage transform.
    if (!eye_ && head_->Root() != nullptr) {
        CreateEye();
    }
    if (eye_) {
        eye_->UpdateNode(dt);
    }
    // This runs after the eye update, so the stem's top pair uses the eye's place for this frame.
    stem_->RecalculateVertices();
    // A dead eye leaves the list once its body is gone, which happens when its scheduled Destroy
    // runs at the end of its fade.
    std::erase_if(deadEyes_, [](const std::shared_ptr<BodyClip>& eye) { return eye->BodyRemoved(); });
}

void SpikesFlowerBodyClip::OnCollisionPoint(const BodyHandle& other, PhysicsContact& /*contact*/) {
    auto* eatable = dynamic_cast<IEatable*>(other.UserData());
    // Only a fully open mouth swallows. Contacts while closing, shut or reopening are ignored, so
    // each cycle takes one victim.
    if (eatable == nullptr || !mouth_->FullyOpen()) {
        return;
    }
    auto* hero = dynamic_cast<HeroBodyClip*>(eatable);
    if (hero != nullptr && (hero->Restarting() || !hero->SnotEnabled())) {
        return;
    }
    if (auto* balloon = dynamic_cast<BaloonBodyClip*>(eatable); balloon != nullptr && !balloon->CanDie()) {
        return;
    }
    // The victim is kept so that CreateDeadEye can choose the eye's size.
    eaten_ = eatable;
    eatable->EatSpeedPauseScaleTime(Body().Position(), kEatSpeed, kEatPause, kEatScale, kEatSeconds);
    if (hero != nullptr) {
        Game().Progress().IncrementStatistic(UserData::StatFeedMonster);
    }
    // The victim's view drops to layer -1 of its own parent.
    if (NodePtr view = eatable->Clip(); view && view->Parent() != nullptr) {
        view->Parent()->ChangeChildLayer(*view, -1);
    }
    MovieClip& mouth = mouth_->Clip();
    // Forward play runs toward the closed last frame. The end listener is added here and removed
    // in OnCloseEnd, so each swallow adds it only once.
    mouth.SetRewind(false);
    mouth.SetStoped(false);
    mouth.EndEvent().AddListener(Action::Bind<&SpikesFlowerBodyClip::OnCloseEnd>(this));
    if (eye_) {
        // While swallowing, the eye looks at the flower's PositionVec.
        eye_->SetOverrideTarget(this);
    }
    SoundManager::PlaySound("deathByFlowerOut4", 0.5f);
}

void SpikesFlowerBodyClip::OnCloseEnd() {
    MovieClip& mouth = mouth_->Clip();
    // Without this removal, the reopening playback's end would call OnCloseEnd again and close the
    // mouth once more.
    mouth.EndEvent().RemoveListener(Action::Bind<&SpikesFlowerBodyClip::OnCloseEnd>(this));
    // The mouth is pinned at its last frame, for example frame 19 of 20, and then shows shut for
    // ClosedSeconds.
    mouth.GotoAndStop(static_cast<float>(mouth.TotalFrames() - 1));
    Schedule(Action::Bind<&SpikesFlowerBodyClip::Open>(this), ClosedSeconds);
}

void SpikesFlowerBodyClip::Open() {
    SoundManager::PlaySound("deathByFlowerOut10", 0.7f);
    MovieClip& mouth = mouth_->Clip();
    // Rewind without repeat plays back and stops at frame 0, which is the state FullyOpen accepts.
    mouth.SetRewind(true);
    mouth.SetRepeat(false);
    mouth.SetStoped(false);
    if (eye_) {
        eye_->SetOverrideTarget(nullptr);
    }
    CreateDeadEye();
}

void SpikesFlowerBodyClip::CreateDeadEye() {
    VelvaneGame& game = Game();
    // A balloon gives k = 0.7, so the radius is 16 × 0.7 = 11.2 pixels; anything else gives the
    // full 16.
    const float k = dynamic_cast<const BaloonBodyClip*>(eaten_) != nullptr ? kBalloonEyeScale : 1.0f;

    b2BodyDef def;
    def.type = b2_dynamicBody;
    const Vector2 at = Body().Position();
    def.position.Set(at.X, at.Y);
    BodyHandle body = Builder().World().CreateBody(def);
    b2CircleShape circle;
    circle.m_radius = Box2DConfig::ToMetres(DeadEyeRadius * k);
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = Builder().Config().DefaultDensity;
    fixture.friction = Builder().Config().DefaultFriction;
    body.CreateFixture(fixture);

    // A white game or the last chapter uses the black art. The last chapter also tints it green.
    const bool dark =
        game.IsWhite() || game.ChapterIndex() == Content::Effects::IPlayScreen::LastChapterIndex;
    auto sprite = Node::Create<Sprite>(std::string(dark ? "common2/McEyeDeadBlack" : "common/McEyeDead"));
    if (game.ChapterIndex() == Content::Effects::IPlayScreen::LastChapterIndex) {
        sprite->SetColor(Content::VelvaneConstants::GreenColor);
    }
    auto deadEye = BodyClip::Create<BodyClip>(Builder(), body, sprite, nullptr);
    game.LevelLayer()->AddChild(sprite, DeadEyeLayer);
    // The eye starts at scale 0, grows to k in 0.3 s and fades over 2 s. Destroy is scheduled at
    // 2.3 s, the end of that sequence.
    sprite->SetScale(0);
    auto& show = sprite->Tweener().StartSequence();
    show.Append(DeadEyeGrowSeconds).Tween(NodeValues::Scale(), k);
    show.Append(DeadEyeFadeSeconds).Tween(NodeValues::Opacity(), 0.0f);
    deadEye->Schedule(Action::Bind<&BodyClip::Destroy>(deadEye), DeadEyeGrowSeconds + DeadEyeFadeSeconds);
    deadEyes_.push_back(deadEye);

    // It pops out upward in the flower's frame.
    const Vector2 impulse =
        Pelmora2D::VectorUtil::Rotate(Vector2(Content::Effects::NextFloat(), 3), BodyAngle());
    // A circle's mass grows with its area, that is with k². Scaling the impulse by k², 0.49 for a
    // balloon's eye, gives the same speed at either size.
    body.ApplyLinearImpulse(impulse * (k * k), body.WorldCenter());
}

}  // namespace Velvane::Gameplay
