/*
 * A draggable block that the player slides along a straight track through its start position;
 * Initialize makes its body kinematic. Initialize swaps in the chapter's art, reads the track and
 * builds the limit sprite, and FirstUpdate then fixes the screen bounds. Touches set a target that
 * Update moves the body toward each frame at a capped speed, while the limit sprite's glow eases
 * between its idle and drag values. Restart sends the block home slowly.
 */
#include "gameplay/objects/DragableBodyClip.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>

#include <algorithm>
#include <cmath>

#include "content/catalog/ClipCatalog.h"
#include "content/effects/IPlayScreen.h"
#include "content/level/Hashtable.h"
#include "engine/util/Maths.h"
#include "engine/util/Numbers.h"
#include "engine/util/VectorUtil.h"
#include "engine/visual/Sprite.h"
#include "gameplay/level/ItemValues.h"
#include "gameplay/level/LevelBuilderBase.h"
#include "gameplay/level/VelvaneLevelBuilder.h"
#include "gameplay/physics/Box2DConfig.h"
#include "gameplay/physics/FixtureHandle.h"
#include "gameplay/screen/VelvaneGame.h"

namespace Velvane::Gameplay {

using Pelmora2D::Vector2;
using Pelmora2D::Visual::Node;
using Pelmora2D::Visual::Sprite;

namespace {

// The circle of a block that lies off its origin: where the block's visible middle is.
constexpr float kOffsetCircleMin = 0.1f;
// This length is added at each end of the limit sprite, beyond the track's reach, in design units.
constexpr float kBoundsArtEndPixels = 40;
// Frames shorter than this neither move the block nor switch a dynamic body back to static.
constexpr float kTinyTime = 0.0001f;

}  // namespace

DragableBodyClip::DragableBodyClip(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                                   std::shared_ptr<Content::Hashtable> config)
    : VelvaneBodyClip(builder, std::move(body), std::move(clip), std::move(config)) {}

DragableBodyClip::~DragableBodyClip() = default;

Vector2 DragableBodyClip::SnotPosition() const {
    const Vector2 offset(0.0f, Box2DConfig::ToMetres(SnotOffsetDesignUnits));
    // The fixed offset along the body's y axis is turned by the initial angle before it becomes a
    // world point.
    return Body().GetWorldPoint(Pelmora2D::VectorUtil::Rotate(offset, InitialBodyAngle()));
}

std::optional<std::string> DragableBodyClip::ReplaceClipName() const {
    const VelvaneGame& game = Game();
    const int chapter = game.ChapterIndex();
    // Chapters are checked before the look: the ten-level and fourth-look chapters always get
    // their art, the black look keeps the item's own clip, and white and all other looks get their
    // variants.
    if (chapter == Content::Effects::IPlayScreen::ValentineChapterIndex) {
        return "McDragView_7";
    }
    if (chapter == Content::Effects::IPlayScreen::FourthLookChapterIndex) {
        return "McDragView_5";
    }
    if (game.IsBlack()) {
        return std::nullopt;
    }
    if (game.IsWhite()) {
        return "McDragViewWhite";
    }
    return "McDragView_5";
}

void DragableBodyClip::Initialize() {
    VelvaneBodyClip::Initialize();
    VelvaneGame& game = Game();
    const BodyHandle& body = Body();

    if (std::optional<std::string> name = ReplaceClipName()) {
        NodePtr view = Content::ClipCatalog::Create(*name);
        if (NodePtr itemClip = Clip()) {
            view = LevelBuilderBase::ReplaceClipWithNode(*itemClip, view);
        } else {
            // Without an item clip, the new view goes straight into the level layer at the body's
            // position.
            view->SetPosition(Box2DConfig::ToDesignUnits(body.Position()));
            game.LevelLayer()->AddChild(view, ViewLayer);
        }
        SetClip(view);
    }
    if (Clip() && Clip()->Parent() != nullptr) {
        Clip()->Parent()->ChangeChildLayer(*Clip(), ViewLayer);
    }

    const Content::Hashtable& config = Config();
    scaleX_ = config.GetFloat("scaleX");
    startPosition_ = body.Position();
    target_ = startPosition_;
    trackMaximum_ = scaleX_ * TrackPerScale;
    trackMinimum_ = scaleX_ * -TrackPerScale;
    // Rotation is negated before conversion, so 90 degrees gives a direction of (0, -1).
    const float angle = ItemValues::DegreesToRadians(-ItemValues::FindFloat(config, "rotation").value_or(0.0f));
    trackDirection_ = Vector2(std::cos(angle), std::sin(angle));

    // This call comes after trackMaximum_ is set, because the sprite's width depends on it.
    CreateBoundsClip(scaleX_);
    alpha_ = IdleAlpha;
    // The art shows at the idle glow from the start, not only after the first drag.
    RefreshObjectsAlpha();
    // The body is made kinematic, so only this clip moves the block and contacts do not push it.
    body.SetType(b2_kinematicBody);
    for (const FixtureHandle& fixture : body.Fixtures()) {
        if (fixture.ShapeType() != b2Shape::e_circle) {
            continue;
        }
        const b2Vec2 centre = static_cast<const b2CircleShape*>(fixture.Shape())->m_p;
        // The first circle whose centre lies at least 0.1 m off the origin on either axis gives
        // offsetCentre_; centred circles are skipped, and offsetCentre_ keeps its default when no
        // circle qualifies.
        if (std::fabs(centre.x) >= kOffsetCircleMin || std::fabs(centre.y) >= kOffsetCircleMin) {
            offsetCentre_ = Vector2(centre.x, centre.y);
            break;
        }
    }
}

void DragableBodyClip::CreateBoundsClip(float /*scaleX*/) {
    auto sprite = Node::Create<Sprite>(std::string("common/McDragLimit"));
    const NodePtr& view = Clip();
    if (view) {
        LevelBuilder().AddChildBefore(sprite, *view);
        sprite->SetPosition(view->Position());
        sprite->SetRotation(view->Rotation());
    } else {
        Game().LevelLayer()->AddChild(sprite, ViewLayer - 1);
        sprite->SetPosition(Box2DConfig::ToDesignUnits(Body().Position()));
    }
    // With a reach of 150 design units the sprite spans 380, so a 190-wide texture is scaled by 2.
    const float width = 2 * Box2DConfig::ToDesignUnits(trackMaximum_) + 2 * kBoundsArtEndPixels;
    sprite->SetScaleX(width / sprite->TextureSize().X);
    boundsClip_ = sprite;
}

void DragableBodyClip::RefreshObjectsAlpha() {
    if (boundsClip_) {
        // alpha_ is on a 0 to 255 scale and is truncated first, so 127.9 gives 127 / 255.
        boundsClip_->SetOpacityFloat(static_cast<float>(Pelmora2D::Numbers::TruncateToInt(alpha_)) / 255.0f);
    }
}

void DragableBodyClip::SetAlpha(float alpha) {
    if (std::fabs(alpha - alpha_) < 0.0001f) {
        return;
    }
    alpha_ = alpha;
    RefreshObjectsAlpha();
}

void DragableBodyClip::FirstUpdate(float dt) {
    VelvaneBodyClip::FirstUpdate(dt);
    // What the screen shows of the level, which reaches below or stops above the level's bottom
    // when the screen's shape is not the level's.
    const Pelmora2D::RectangleFloat& visible = Game().VisibleRectMeters();
    // The rectangle is shifted by -offsetCentre_ so that the circle's centre, not the body's
    // origin, stays inside the visible area, with BoundsInset kept on each side.
    bounds_ = Pelmora2D::RectangleFloat(visible.X - offsetCentre_.X + BoundsInset,
                                        visible.Y - offsetCentre_.Y + BoundsInset, visible.Width - 2 * BoundsInset,
                                        visible.Height - 2 * BoundsInset);
}

Vector2 DragableBodyClip::TouchCentre() const {
    return Body().Position();
}

bool DragableBodyClip::ProcessTouch(Vector2 point) const {
    return Vector2::Distance(point, TouchCentre()) < TouchRadius;
}

bool DragableBodyClip::TouchBegan(Pelmora2D::Input::Touch& touch) {
    const Vector2 point = Game().TouchToMetres(touch);
    // Only one touch drives the block at a time, and only a touch that starts within TouchRadius
    // of the body.
    if (touch_ != nullptr || !ProcessTouch(point)) {
        return false;
    }
    slowMode_ = false;
    touch_ = &touch;
    dragStartEvent_.SendEvent();
    dragging_ = true;
    touchStart_ = point;
    // This is the block's current distance from its start, so a drag that begins away from home
    // continues from there instead of jumping back.
    grabOffset_ = Body().Position() - startPosition_;
    return true;
}

void DragableBodyClip::TouchEnd(Pelmora2D::Input::Touch& touch) {
    if (&touch != touch_) {
        return;
    }
    // The target stays where the drag left it, so the block still finishes its move.
    dragging_ = false;
    touch_ = nullptr;
}

void DragableBodyClip::Restart() {
    target_ = startPosition_;
    // The return home uses SlowSpeed until the next touch clears slowMode_.
    slowMode_ = true;
}

Vector2 DragableBodyClip::ConstrainOffset(Vector2 offset) const {
    // The offset is projected onto the track and clamped: with direction (1, 0) and a reach of
    // 1.5, the offset (2, 0.7) becomes (1.5, 0).
    const float t = std::clamp(Vector2::Dot(offset, trackDirection_) / trackDirection_.Length(), trackMinimum_,
                               trackMaximum_);
    return trackDirection_ * t;
}

void DragableBodyClip::UpdateTouchPosition() {
    const Vector2 point = Game().TouchToMetres(*touch_);
    const Vector2 target = startPosition_ + ConstrainOffset(point - touchStart_ + grabOffset_);
    // The screen bounds are applied after the track limit, so they win where the two disagree.
    target_ = Vector2(std::clamp(target.X, bounds_.X, bounds_.X + bounds_.Width),
                      std::clamp(target.Y, bounds_.Y, bounds_.Y + bounds_.Height));
}

void DragableBodyClip::MoveToTarget(float dt) {
    const BodyHandle& body = Body();
    const Vector2 position = body.Position();
    Vector2 c = target_ - position;
    if (std::fabs(dt) < kTinyTime || (std::fabs(c.X) < MinMove && std::fabs(c.Y) < MinMove)) {
        return;
    }
    const float limit = (slowMode_ ? SlowSpeed : MaxSpeed) * dt;
    // With a limit of 0.1, a remaining distance of 0.4 is cut to 0.1 along the same line.
    if (c.Length() > limit) {
        c = c * (limit / c.Length());
    }
    if (body.Type() != b2_staticBody) {
        // The body is placed half the capped step further on, with the velocity that covers that
        // half in dt; a static body only gets the placement.
        const Vector2 velocity = c * 0.5f / dt;
        body.SetLinearVelocity(velocity);
        if (velocity.X != 0 || velocity.Y != 0) {
            body.SetAwake(true);
        }
    }
    body.SetTransform(position + c * 0.5f, body.Angle());
}

void DragableBodyClip::Update(float dt) {
    const BodyHandle& body = Body();
    if (body.Type() != b2_staticBody) {
        // Velocity is cleared first, so a frame without a move leaves the body with none of the
        // last frame's speed.
        body.SetLinearVelocity({0, 0});
    }
    if (touch_ != nullptr) {
        UpdateTouchPosition();
    }
    MoveToTarget(dt);
    // A body found dynamic here is made static again and put back at its start.
    if (std::fabs(dt) >= kTinyTime && body.Type() == b2_dynamicBody) {
        body.SetType(b2_staticBody);
        body.SetTransform(startPosition_, body.Angle());
    }
    // The glow steps by AlphaStep toward DragAlpha while dragging and toward IdleAlpha otherwise.
    SetAlpha(Pelmora2D::Maths::StepTo(alpha_, dragging_ ? DragAlpha : IdleAlpha, AlphaStep));
    VelvaneBodyClip::Update(dt);
}

}  // namespace Velvane::Gameplay
