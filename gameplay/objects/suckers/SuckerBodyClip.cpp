/*
 * Turns a level item into a draggable sucker: a static base that, once dragged out and released,
 * grows a solid bar to a static end body, drawn as a neck with a wobbling end. Initialize swaps
 * the item's body for a small sensor base and builds the view, ghost preview, frame, eye and end
 * sprites. Touches on the base, or on the end through SuckerEndBodyClip while a bar exists, start
 * a drag, and FinishDrag then builds the bar, schedules a rebuild or removes it. CreateBodies and
 * DestroyBodies switch the base's fixtures between solid and sensor and create or retire the end
 * clip. Update animates the end, neck, frame, highlight and ghost.
 */
#include "gameplay/objects/suckers/SuckerBodyClip.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/effects/RandomDraw.h"
#include "content/level/Hashtable.h"
#include "engine/effects/tweening/Tweener.h"
#include "engine/sound/SoundManager.h"
#include "engine/util/Exceptions.h"
#include "engine/util/Maths.h"
#include "engine/util/VectorUtil.h"
#include "engine/visual/Sprite.h"
#include "gameplay/hero/HeroBodyClip.h"
#include "gameplay/level/ItemValues.h"
#include "gameplay/level/VelvaneLevelBuilder.h"
#include "gameplay/objects/MonsterEye.h"
#include "gameplay/objects/suckers/SuckerNeckSprite.h"
#include "gameplay/physics/Box2DConfig.h"
#include "gameplay/physics/PhysicsContact.h"
#include "gameplay/physics/PhysicsWorld.h"
#include "gameplay/screen/VelvaneGame.h"

namespace Velvane::Gameplay {

using Pelmora2D::Vector2;
using Pelmora2D::Sound::SoundManager;
using Pelmora2D::Visual::Node;
using Pelmora2D::Visual::Sprite;

namespace {

constexpr Pelmora2D::Graphics::Color kGhostNeckColor = Pelmora2D::Graphics::Color::FromPacked(0xFF323232u);
constexpr int kViewLayer = 1;
constexpr int kFrameLayer = -1;

std::shared_ptr<Sprite> MakeSprite(const char* art) {
    return Node::Create<Sprite>(std::string(art));
}

// Steps an opacity (0..1) toward target (of 255) by step (of 255).
void StepOpacity(Node& node, float target, float step) {
    // Opacity 0.5 is 127.5 here; with target 255 and step 10 it becomes 137.5, stored back as
    // about 0.54.
    const float current = node.OpacityFloat() * 255;
    node.SetOpacityFloat(Pelmora2D::Maths::StepTo(current, target, step) / 255);
}

}  // namespace

SuckerBodyClip::SuckerBodyClip(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                               std::shared_ptr<Content::Hashtable> config)
    : VelvaneBodyClip(builder, std::move(body), std::move(clip), std::move(config)) {}

SuckerBodyClip::~SuckerBodyClip() = default;

void SuckerBodyClip::Initialize() {
    VelvaneBodyClip::Initialize();
    VelvaneGame& game = Game();
    Node& layer = *game.LevelLayer();
    const NodePtr view = Node::Create();
    layer.AddChild(view, kViewLayer);
    SetClip(view);
    ReplaceBody();
    view->SetPosition(Box2DConfig::ToDesignUnits(Body().Position()));

    Config().Set("noShadow", "true");
    width_ = Config().GetFloat("Width");
    // Maximum bar length, compared in TargetPosition with distances in metres: Width 300 gives 5.
    maxLength_ = width_ * 0.5f / 30;

    ghost_ = Node::Create();
    // The ghost is a half-opaque preview of neck and end, hidden until a drag starts; its neck
    // does not update itself and is driven by RefreshGhostPosition.
    ghost_->SetOpacityFloat(0.5f);
    view->AddChild(ghost_, 0);
    ghostNeck_ = MakeNeck();
    ghostNeck_->SetNeckColor(kGhostNeckColor);
    ghostNeck_->SetUpdating(false);
    ghostEnd_ = MakeSprite(Springy() ? "chapter5/McSuckerBody" : "chapter5/McSuckerBodyStrong");
    ghost_->AddChild(ghostNeck_, 0);
    ghost_->AddChild(ghostEnd_, 0);
    ghost_->SetVisible(false);

    frame_ = MakeSprite("common/McRoundDragFrameView");
    layer.AddChild(frame_, kFrameLayer);
    frame_->SetPosition(view->Position());
    // Frame is scaled so its art matches the item width; the idle opacity is given out of 255.
    frame_->SetScale(width_ / Tuning::FrameArtWidth);
    frame_->SetOpacityFloat(Tuning::FrameIdleOpacity / 255);

    neck_ = MakeNeck();
    // The neck, and the eye below, are set not to update themselves; Update drives both through
    // UpdateNode.
    neck_->SetUpdating(false);
    view->AddChild(neck_, 0);
    view->AddChild(MakeSprite("chapter5/McSuckerHighlite"), 0);
    view->AddChild(MakeSprite("common/McSuckerStart"), 0);
    eye_ = Node::Create<MonsterEye>(&game, false, Body().Position());
    eye_->SetUpdating(false);
    eye_->SetVisible(false);
    view->AddChild(eye_, 0);
    endNode_ = Node::Create();
    endHighlight_ = MakeSprite("chapter5/McSuckerHighlite");
    endHighlight_->SetOpacityFloat(0);
    endNode_->AddChild(endHighlight_, 0);
    endNode_->AddChild(MakeSprite(Springy() ? "chapter5/McSuckerBody" : "chapter5/McSuckerBodyStrong"), 0);
    view->AddChild(endNode_, 0);

    // The bound actions are kept so that Schedule and UnSchedule refer to the same action.
    createBodiesAction_ = Pelmora2D::Action::Bind<&SuckerBodyClip::ScheduledCreateBodies>(this);
    joinSoundAction_ = Pelmora2D::Action::Bind<&SuckerBodyClip::PlayJoinSound>(this);
    positionProviderAction_ = Pelmora2D::Action::Bind<&SuckerBodyClip::RefreshPositionProvider>(this);
}

std::shared_ptr<SuckerNeckSprite> SuckerBodyClip::MakeNeck() const {
    // Springy suckers get the plain neck, others a neck textured with the strong snot texture.
    if (Springy()) {
        return Node::Create<SuckerNeckSprite>();
    }
    return Node::Create<TexturedSuckerNeck>(std::string_view("McSuckerStrongSnotTexture"));
}

void SuckerBodyClip::ReplaceBody() {
    // A small static base in place of the item's body; the item's fixtures take no further part.
    const BodyHandle old = Body();
    const LevelBuilderBase& builder = LevelBuilder();
    b2BodyDef def;
    def.type = b2_staticBody;
    const Vector2 position = old.Position();
    def.position.Set(position.X, position.Y);
    BodyHandle base = builder.World().CreateBody(def);
    b2CircleShape circle;
    circle.m_radius = Tuning::BodyRadius;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 0;
    fixture.friction = builder.Config().DefaultFriction;
    fixture.isSensor = false;
    base.CreateFixture(fixture);
    // The base is a static circle at the old body's position, made a sensor at once, so it stays
    // non-solid until CreateBodies builds a bar.
    for (const FixtureHandle& each : base.Fixtures()) {
        each.SetSensor(true);
    }
    // The old body forgets this clip before it goes, so nothing is written into it afterwards.
    SetBody(base);
    if (old) {
        old.SetUserData(nullptr);
        old.Destroy();
    }
    // With an id, the level's lookup by id now finds the new base.
    if (const std::optional<std::string> id = ItemValues::FindText(Config(), "id")) {
        LevelBuilder().SetObjectById(*id, base);
    }
}

// ---- touches ----

float SuckerBodyClip::TouchDistance(Vector2 point) {
    // Touch distance is measured to whichever is nearer, the base or the end.
    float distance = Vector2::Distance(point, Body().Position());
    if (endBody_) {
        distance = std::min(distance, Vector2::Distance(point, endBody_.Position()));
    }
    return distance;
}

bool SuckerBodyClip::TouchBegan(Pelmora2D::Input::Touch& touch) {
    // Only one drag at a time, and none while a rebuild is pending.
    if (busy_ || dragTouch_ != nullptr) {
        return false;
    }
    const Vector2 point = Game().TouchToMetres(touch);
    const bool nearBase = Vector2::Distance(point, Body().Position()) < Tuning::TouchReach;
    // The end counts only while the bar exists.
    const bool nearEnd = hasBar_ && endBody_ && Vector2::Distance(point, endBody_.Position()) < Tuning::TouchReach;
    if (!nearBase && !nearEnd) {
        return false;
    }
    StartDrag(touch);
    MarkTouched();
    return true;
}

void SuckerBodyClip::TouchEnd(Pelmora2D::Input::Touch& /*touch*/) {
    FinishDrag();
}

Vector2 SuckerBodyClip::TargetPosition() const {
    const VelvaneGame& game = Game();
    Vector2 target = game.TouchToMetres(*dragTouch_);
    const float layerScale = game.LevelLayer()->ScaleX();
    // The screen margin in pixels is divided by the layer's scale, with a zero scale taken as 1:
    // margin 20 at scale 2 is 10 design units before the metre conversion.
    const float margin = Box2DConfig::ToMetres(Tuning::ScreenMarginPixels / (layerScale != 0 ? layerScale : 1.0f));
    const Pelmora2D::RectangleFloat& visible = game.VisibleRectMeters();
    // The max keeps the upper bound no lower than the lower one, so a view narrower than two
    // margins pins the target at the lower bound.
    target.X = std::clamp(target.X, visible.X + margin, std::max(visible.X + margin, visible.X + visible.Width - margin));
    target.Y = std::clamp(target.Y, visible.Y + margin, std::max(visible.Y + margin, visible.Y + visible.Height - margin));
    const Vector2 base = Body().Position();
    const Vector2 reach = target - base;
    const float length = reach.Length();
    // Longer reaches are shortened along their own direction: base (0, 0), target (6, 8) and
    // maxLength 5 give (3, 4).
    if (length > maxLength_) {
        target = base + reach * (maxLength_ / length);
    }
    return target;
}

void SuckerBodyClip::RefreshGhostPosition(float dt, Vector2 target) {
    // The ghost is laid along its own x axis and then rotated, so the end sits at (length, 0) in
    // the ghost's frame.
    const Vector2 v = Box2DConfig::ToDesignUnits(target - Body().Position());
    const float length = v.Length();
    ghostEnd_->SetPosition({length, 0});
    ghostNeck_->SetLength(length);
    ghostNeck_->Update(dt);
    ghost_->SetRotation(Pelmora2D::VectorUtil::Atan2(v));
}

void SuckerBodyClip::StartDrag(Pelmora2D::Input::Touch& touch) {
    if (busy_) {
        return;
    }
    if (dragTouch_ != nullptr) {
        // TouchBegan and the end clip refuse a second drag before calling here; one that still
        // reaches this point throws.
        throw Pelmora2D::InvalidOperationException("already dragging");
    }
    SoundManager::PlaySound("leapOn1", 1);
    ghost_->Tweener().Clean();
    ghost_->SetVisible(true);
    dragTouch_ = &touch;
}

void SuckerBodyClip::FinishDrag() {
    if (busy_ || dragTouch_ == nullptr) {
        return;
    }
    const bool hadBar = hasBar_;
    const Vector2 target = TargetPosition();
    // Any existing bar is taken down on release, before deciding what replaces it.
    if (hadBar) {
        DestroyBodies();
    }
    if (Vector2::Distance(target, Body().Position()) > Tuning::MinBarLength) {
        endPosition_ = target;
        RefreshGhostPosition(0, target);
        if (hadBar) {
            // With a bar just removed, the new one comes after RebuildDelay; busy_ blocks touches
            // and drags until ScheduledCreateBodies clears it.
            busy_ = true;
            Schedule(createBodiesAction_, Tuning::RebuildDelay);
        } else {
            // With no bar before, the bar is built at once.
            CreateBodies();
        }
    } else {
        // Releases within MinBarLength of the base leave no bar: the eye closes, the ghost hides,
        // and the removal event is sent only when a bar was there.
        eye_->SetOpen(false);
        ghost_->SetVisible(false);
        if (hadBar) {
            barRemovedEvent_.SendEvent();
        }
    }
    dragTouch_ = nullptr;
}

void SuckerBodyClip::ScheduledCreateBodies() {
    CreateBodies();
}

// ---- the bar ----

void SuckerBodyClip::CreateBodies() {
    SoundManager::PlaySound("vysovuvannja", 0.3f);
    // Clears the busy flag that a scheduled rebuild set.
    busy_ = false;
    hasBar_ = true;
    const LevelBuilderBase& builder = LevelBuilder();
    const Box2DConfig& config = builder.Config();

    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(endPosition_.X, endPosition_.Y);
    endBody_ = builder.World().CreateBody(def);
    b2CircleShape circle;
    circle.m_radius = Tuning::BodyRadius;
    b2FixtureDef endFixture;
    endFixture.shape = &circle;
    endFixture.density = 0;
    endFixture.friction = config.DefaultFriction;
    endBody_.CreateFixture(endFixture);

    const Vector2 base = Body().Position();
    const Vector2 d = endPosition_ - base;
    const float length = d.Length();
    barAngle_ = Pelmora2D::VectorUtil::Atan2(d);
    b2PolygonShape bar;
    // The bar box is centred half way to the end, in the base body's coordinates: base (0, 0) and
    // end (0, 4) give angle π/2, centre (0, 2) and half length 2.
    const Vector2 centre = Pelmora2D::VectorUtil::Rotate({length / 2, 0}, barAngle_);
    bar.SetAsBox(length / 2, Tuning::BarHalfThickness, b2Vec2(centre.X, centre.Y), barAngle_);
    b2FixtureDef barDef;
    barDef.shape = &bar;
    barDef.density = config.DefaultDensity;
    barDef.friction = config.DefaultFriction;
    barFixture_ = Body().CreateFixture(barDef);
    // All base fixtures turn solid, the base circle along with the new bar.
    for (const FixtureHandle& fixture : Body().Fixtures()) {
        fixture.SetSensor(false);
    }

    // The end clip routes touches on the end body back to this sucker.
    endClip_ = BodyClip::Create<SuckerEndBodyClip>(LevelBuilder(), endBody_, *this);
    // The end's offset from the base in design units is the rest position of the drawn end.
    endOffset_ = Box2DConfig::ToDesignUnits(endBody_.Position() - base);

    endBouncer_.Start();
    neck_->LightBounce();
    eye_->SetOpen(true);
    eye_->SetOverrideTarget(this);
    // The eye watches this sucker for EyeTargetDelayMin plus NextFloat × EyeTargetDelaySpan, then
    // RefreshPositionProvider drops the override.
    const float delay = Tuning::EyeTargetDelayMin + Content::Effects::NextFloat() * Tuning::EyeTargetDelaySpan;
    Schedule(positionProviderAction_, delay);
    Schedule(joinSoundAction_, Tuning::JoinSoundDelay);
    barBuiltEvent_.SendEvent();
}

void SuckerBodyClip::DestroyBodies() {
    hasBar_ = false;
    if (endClip_) {
        // The end may be the one whose touch end got here: it goes at the next update.
        endClip_->RemoveBody();
        retiredEnds_.push_back(std::move(endClip_));
    }
    endBody_ = BodyHandle();
    if (barFixture_) {
        barFixture_.Destroy();
    }
    barFixture_ = FixtureHandle();
    // The base falls back to all sensors, as after ReplaceBody.
    for (const FixtureHandle& fixture : Body().Fixtures()) {
        fixture.SetSensor(true);
    }
    // A zero offset draws the end stepping back to the base, while the bouncer restarts its
    // wobble.
    endOffset_ = {0, 0};
    endBouncer_.Start();
}

void SuckerBodyClip::HideGhost() {
    ghost_->SetVisible(false);
}

void SuckerBodyClip::Restart() {
    // A pending rebuild never comes after a restart.
    UnSchedule(createBodiesAction_);
    // busy_ is cleared along with the unscheduled rebuild, so touches work again at once.
    busy_ = false;
    HideGhost();
    // Idle again, eye hidden, also when a short drag or a pending rebuild had taken the bar already.
    if (dragTouch_ == nullptr) {
        eye_->SetOpen(false);
        eye_->SetVisible(false);
        // A pending rebuild has no end clip yet, so only a built bar is destroyed here.
        if (endClip_) {
            DestroyBodies();
        }
    }
}

void SuckerBodyClip::PlayBounceSound() {
    SoundManager::PlaySound("landing1", 0.3f);
}

void SuckerBodyClip::PlayJoinSound() {
    SoundManager::PlaySound("leapOn1", 0.5f);
}

void SuckerBodyClip::RefreshPositionProvider() {
    eye_->SetOverrideTarget(nullptr);
}

void SuckerBodyClip::OnCollisionStartPoint(const BodyHandle& other, PhysicsContact& contact) {
    if (dynamic_cast<HeroBodyClip*>(other.UserData()) == nullptr || !hasBar_) {
        return;
    }
    const ContactManifold manifold = contact.WorldManifold();
    // Contacts with no points, or whose first point lies within BaseRadius of the base, make no
    // bounce.
    if (manifold.PointCount == 0 || Vector2::Distance(manifold.Points[0], Body().Position()) <= Tuning::BaseRadius) {
        return;
    }
    // This is an exact type test: only the plain neck bounces fully, while the textured neck and
    // any other subclass get a light bounce.
    if (typeid(*neck_) == typeid(SuckerNeckSprite)) {
        neck_->Bounce();
    } else {
        neck_->LightBounce();
    }
    PlayBounceSound();
}

// ---- the frame ----

void SuckerBodyClip::Update(float dt) {
    // Ends retired during the last update are released first.
    retiredEnds_.clear();
    VelvaneBodyClip::Update(dt);
    endBouncer_.Update(dt);
    // The wobble is added along the bar angle: Value 3 at angle 0 shifts the drawn end 3 along x.
    drawnEndOffset_ = endOffset_ + Pelmora2D::VectorUtil::ToVector(endBouncer_.Value(), barAngle_);
    if (endNode_->Position() != drawnEndOffset_) {
        // The end node moves at most dt × EndSpeedPixels toward it, and the neck is stretched and
        // turned to where the end node now is.
        endNode_->SetPosition(
            Pelmora2D::VectorUtil::StepTo(endNode_->Position(), drawnEndOffset_, dt * Tuning::EndSpeedPixels));
        const Vector2 end = endNode_->Position();
        neck_->SetLength(end.Length());
        neck_->SetRotation(Pelmora2D::VectorUtil::Atan2(end));
    }
    StepOpacity(*frame_, Dragging() ? Tuning::FrameDragOpacity : Tuning::FrameIdleOpacity,
                dt * Tuning::FrameOpacityRate);
    // The highlight fades in while an end clip exists and fades out otherwise.
    StepOpacity(*endHighlight_, endClip_ ? 255.0f : 0.0f, dt * Tuning::HighlightOpacityRate);
    if (Dragging()) {
        // The ghost follows the clamped target while dragging.
        RefreshGhostPosition(dt, TargetPosition());
    }
    eye_->UpdateNode(dt);
    neck_->UpdateNode(dt);
}

// ---- the bar's end ----

SuckerEndBodyClip::SuckerEndBodyClip(LevelBuilderBase& builder, BodyHandle body, SuckerBodyClip& sucker)
    : VelvaneBodyClip(builder, std::move(body), nullptr, nullptr), sucker_(sucker) {}

bool SuckerEndBodyClip::TouchBegan(Pelmora2D::Input::Touch& touch) {
    // Refused while this end already holds a touch or the sucker is being dragged.
    if (touch_ != nullptr || sucker_.Dragging()) {
        return false;
    }
    touch_ = &touch;
    sucker_.StartDrag(touch);
    sucker_.MarkTouched();
    return true;
}

void SuckerEndBodyClip::TouchEnd(Pelmora2D::Input::Touch& /*touch*/) {
    // The sucker may take this end down here; it keeps it alive until its next update.
    sucker_.FinishDrag();
    touch_ = nullptr;
}

}  // namespace Velvane::Gameplay
