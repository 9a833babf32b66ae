/*
 * Runs one part of the deformable ground: it records its rest transform, glides its kinematic body
 * toward targets given through SetTargetPositionAngle, forwards every touch to the ground and
 * spawns grass, dust and crumbs. Each Update stores the frame time first, then
 * MoveToTargetPosition snaps the angle and moves the body a share of the way, marking itself and
 * its ring neighbours dirty while it moves. UpdateWideBorderAndFill writes this part's vertices
 * into the shared band and fill only while dirty. The item, with both neighbours, must be set
 * through SetItem before touches, FirstUpdate or drawing reach this part.
 */
#include "gameplay/ground/PlasticinePartBodyClip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/effects/IPlayScreen.h"
#include "content/effects/RandomDraw.h"
#include "content/effects/grass/GrassController.h"
#include "content/effects/grass/WhiteGrassController.h"
#include "content/effects/particles/GravityParticleSystem.h"
#include "engine/util/Maths.h"
#include "engine/util/VectorUtil.h"
#include "gameplay/ground/PlasticineBodyClip.h"
#include "gameplay/ground/PlasticineConstants.h"
#include "gameplay/ground/PlasticineItem.h"
#include "gameplay/ground/PlasticinePartHighlite.h"
#include "gameplay/ground/PlasticineSprite.h"
#include "gameplay/ground/PlasticineWideBorder.h"
#include "gameplay/level/ItemValues.h"
#include "gameplay/physics/Box2DConfig.h"
#include "gameplay/screen/VelvaneGame.h"

namespace Velvane::Gameplay {

using Content::Effects::IPlayScreen;
using Content::Effects::NextFloat;
using Pelmora2D::Vector2;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kDustCapacity = 64;
// A part hangs as a ceiling between these angles (radians, the angle brought into [-pi/2, 3pi/2)).
constexpr float kCeilingFrom = 1.5707964f;
constexpr float kCeilingTo = 4.712389f;
// Seconds between crumbs: kCrumbInterval to twice that.
constexpr float kCrumbInterval = 0.205f;
constexpr float kCrumbChance = 0.7f;
// A part moving down faster than this (m/s) drops no crumbs.
constexpr float kCrumbFall = -5;
// A new target farther than this per second away shakes crumbs loose (m/s).
constexpr float kCrumbJolt = 2;
constexpr float kCrumbVelocityFactor = 1.3f;
// Crumbs come from between the part's centre line and this far above its left end, metres.
constexpr float kCrumbHeight = 0.6666667f;
// Bodies slower than this raise no dust (m/s); a third of the contacts of faster ones do.
constexpr float kDustSpeed = 1;
constexpr float kDustChance = 0.33f;
// Dust rises from this far above the contact, metres.
constexpr float kDustLift = 0.2f;
// Angles closer than this count as equal, so a tiny rotation neither restarts movement nor
// triggers a SetTransform.
constexpr float kAngleTolerance = 1e-4f;
// The velocity a gliding part carries covers this share of the way left in one frame time.
constexpr float kGlideVelocityShare = 0.5f;
// Frame times shorter than this (seconds) leave speeds as they were.
constexpr float kMinFrameTime = 1e-4f;
// Heights above the part's centre, metres: the box bottom (the band's lower edge), the top of the
// band's soft edge and the fill's vertex.
constexpr float kBoxHalfHeight = 0.41666666f;
constexpr float kSoftEdgeHeight = 0.65f;
constexpr float kFillHeight = -0.104166664f;

}  // namespace

PlasticinePartBodyClip::PlasticinePartBodyClip(LevelBuilderBase& builder, BodyHandle body,
                                               PlasticineBodyClip& ground, float width, bool createGrass)
    : VelvaneBodyClip(builder, std::move(body), nullptr, nullptr),
      ground_(ground),
      width_(width),
      createGrass_(createGrass) {}

PlasticinePartBodyClip::~PlasticinePartBodyClip() = default;

void PlasticinePartBodyClip::Initialize() {
    VelvaneBodyClip::Initialize();
    dusts_.reserve(kDustCapacity);
    const BodyHandle& body = Body();
    restPosition_ = targetPosition_ = body.Position();
    restAngle_ = targetAngle_ = body.Angle();
    // In [-pi/2, 3pi/2) an upright part gives about 0 and an upside-down one about pi, so a single
    // range test each decides facing up and hanging as a ceiling.
    const float angle = Pelmora2D::Maths::SimplifyAngle(restAngle_, -kPi / 2, 2 * kPi);
    const float limit = Game().IsWhite() ? WhiteFacesUpLimit : FacesUpLimit;
    // With the normal limit of 0.628, a part tilted -0.5 rad faces up and one tilted 0.7 rad does
    // not; white levels widen the limit to 1.047. Only parts that face up and were built to carry
    // grass get it.
    facesUp_ = -limit <= angle && angle <= limit;
    if (facesUp_ && createGrass_) {
        CreateGrass();
    }
    dirty_ = true;
    // Drawn once for the part's life, between 0.205 and 0.41 seconds.
    crumbInterval_ = NextFloat() * kCrumbInterval + kCrumbInterval;
    crumbTimer_ = 0;
    ceiling_ = kCeilingFrom <= angle && angle <= kCeilingTo;
    // The world offset from the body centre to the surface point, taken at rest; it is not
    // recomputed when the part turns.
    upVector_ = body.GetWorldPoint({0, PlasticineItem::SurfaceHeight}) - body.WorldCenter();
    PlasticineConstants::ApplyStaticBodiesFilter(body);
}

void PlasticinePartBodyClip::CreateGrass() {
    VelvaneGame& game = Game();
    // Black levels get no grass; the listed chapters and white levels use the white grass
    // controller.
    if (game.IsBlack()) {
        return;
    }
    const int chapter = game.ChapterIndex();
    if (chapter == IPlayScreen::ValentineChapterIndex || chapter == IPlayScreen::LastChapterIndex ||
        chapter == IPlayScreen::FourthLookChapterIndex || game.IsWhite()) {
        grass_ = std::make_unique<Content::Effects::WhiteGrassController>(game, *this);
    } else {
        grass_ = std::make_unique<Content::Effects::GrassController>(game, *this);
    }
}

// ---- touches ----

bool PlasticinePartBodyClip::TouchBegan(Pelmora2D::Input::Touch& touch) {
    // Needs item_ set; the result is the ground's answer on whether the drag starts.
    return ground_.StartDragItemTouch(*item_, touch);
}

void PlasticinePartBodyClip::TouchMove(Pelmora2D::Input::Touch& touch) {
    ground_.TouchMove(touch);
}

void PlasticinePartBodyClip::TouchEnd(Pelmora2D::Input::Touch& touch) {
    ground_.StopDragTouch(touch);
}

void PlasticinePartBodyClip::Free(Pelmora2D::Input::Touch& touch) {
    ground_.StopDragTouch(touch);
    Game().FreeTouch(touch);
}

void PlasticinePartBodyClip::Restart() {
    // Only the flagged part passes the restart on, so the ground restarts once even when every
    // part receives Restart.
    if (restartOwner_) {
        ground_.Restart();
    }
}

// ---- movement ----

void PlasticinePartBodyClip::SetTargetPositionAngle(Vector2 position, float angle) {
    const BodyHandle& body = Body();
    const Vector2 now = body.Position();
    // A target equal to the current place, with the angle within 1e-4 rad, changes nothing, not
    // even speed_.
    if (position == now && std::fabs(angle - body.Angle()) < kAngleTolerance) {
        return;
    }
    // The step to the new target over the last frame time: 0.05 m in 1/60 s gives 3 m/s. Below
    // 1e-4 s, as before the first Update, the previous speed is kept.
    if (lastFrameTime_ >= kMinFrameTime) {
        speed_ = (position - now) / lastFrameTime_;
    }
    // Wraps the target to within pi of the current angle so the snap takes the short way: a
    // current angle of 0.1 and a target of 6.2 give 6.2 - 2pi, about -0.08.
    targetAngle_ = Pelmora2D::Maths::SimplifyAngle(angle, body.Angle() - kPi, 2 * kPi);
    targetPosition_ = position;
    // A jolt faster than 2 m/s may drop a crumb; FallGround still checks ceiling, timer, fall
    // speed and chance.
    if (speed_.Length() > kCrumbJolt) {
        FallGround();
    }
}

void PlasticinePartBodyClip::Update(float dt) {
    // Stored first because SetTargetPositionAngle and FallGround read lastFrameTime_ for the speed
    // and the crumb timer.
    lastFrameTime_ = dt;
    VelvaneBodyClip::Update(dt);
    MoveToTargetPosition(dt);
    if (grass_) {
        grass_->Update(dt);
    }
    if (!dusts_.empty()) {
        for (DustData& dust : dusts_) {
            // Held parts make their dust fade fast; finished puffs are removed only after all have
            // updated.
            dust.SetFastFade(held_);
            dust.Update(dt);
        }
        std::erase_if(dusts_, [](const DustData& dust) { return dust.Done(); });
    }
}

void PlasticinePartBodyClip::FirstUpdate(float /*dt*/) {
    // Dereferences the item and both neighbours unchecked, so the ring must be linked before the
    // first update; the neighbour pointers are cached here once.
    previousPart_ = &item_->Previous->Part();
    nextPart_ = &item_->Next->Part();
    SetDirty();
}

void PlasticinePartBodyClip::MoveToTargetPosition(float dt) {
    const BodyHandle& body = Body();
    // The angle is not glided: any difference of 1e-4 rad or more is applied in one SetTransform.
    if (std::fabs(targetAngle_ - body.Angle()) >= kAngleTolerance) {
        body.SetTransform(body.Position(), targetAngle_);
    }
    const Vector2 position = body.Position();
    // Arrival takes two updates. The first zeroes the velocity; the next finds it zero, ends
    // moving_ and redraws the part and its neighbours.
    if (std::fabs(targetPosition_.X - position.X) < ArriveDistance &&
        std::fabs(targetPosition_.Y - position.Y) < ArriveDistance) {
        if (body.LinearVelocity() == Vector2(0, 0)) {
            if (moving_) {
                SetDirty();
                moving_ = false;
                dirtyNextFrame_ = true;
            }
        } else {
            // Marks the part and its neighbours dirty and moving, so the next update's arrival
            // branch redraws the settled shape.
            body.SetLinearVelocity({0, 0});
            SetRotationDirty();
        }
    } else {
        const Vector2 delta = targetPosition_ - position;
        if (dt >= kMinFrameTime) {
            // This velocity pushes bodies resting on the part; the position step itself is the
            // SetTransform below. It is half the remaining way per frame time, capped: 1 m left at
            // dt 1/60 gives 30 m/s, cut to 4.5, and 0.02 m left gives 0.6 m/s.
            Vector2 velocity = delta * kGlideVelocityShare / dt;
            const float length = velocity.Length();
            if (length > MaxGlideSpeed) {
                velocity = velocity * MaxGlideSpeed / length;
            }
            body.SetLinearVelocity(velocity);
        }
        // Each update covers 40 % of the remaining way, so 1 m left becomes 0.6, then 0.36, until
        // both axes are under 0.01 m.
        body.SetTransform(position + delta * GlideFraction, body.Angle());
        SetRotationDirty();
        // A ceiling part may shed crumbs on every gliding update.
        if (ceiling_) {
            FallGround();
        }
    }
    if (dirtyNextFrame_) {
        SetDirty();
        dirtyNextFrame_ = false;
    }
}

void PlasticinePartBodyClip::SetHeld(bool held) {
    // Only a change from held to not held counts as a release; zeroing the timer lets this
    // FallGround spawn a crumb at once if the other checks pass.
    const bool released = held_ && !held;
    held_ = held;
    if (released) {
        crumbTimer_ = 0;
        FallGround();
    }
}

void PlasticinePartBodyClip::FallGround() {
    // Every call takes one frame time off the timer, including calls that return early, so the
    // timer keeps counting below zero until a crumb spawns.
    crumbTimer_ -= lastFrameTime_;
    if (!ceiling_ || crumbTimer_ > 0) {
        return;
    }
    // A speed_.Y of -5 m/s or lower, a fast fall, drops nothing.
    if (speed_.Y <= kCrumbFall) {
        return;
    }
    // A failed 0.7 draw leaves the timer at or below zero, so the next call tries again.
    if (!(NextFloat() < kCrumbChance)) {
        return;
    }
    // The timer restarts before the particle system is looked up, so even without a system the
    // part waits a full interval.
    crumbTimer_ = crumbInterval_;
    // The spawn comes from VectorUtil::Random between the left end 0.67 m above the centre line
    // and the right end on the centre line, in level pixels.
    const Vector2 from = GetLeftOffset(kCrumbHeight);
    const Vector2 to = Box2DConfig::ToDesignUnits(GetWorldPoint({width_ / 2, 0}));
    Vector2 spawn = Pelmora2D::VectorUtil::Random(from, to);
    // Crumbs spawn only when the game's ground-fall system is a GravityParticleSystem.
    auto* crumbs = dynamic_cast<Content::Effects::GravityParticleSystem*>(Game().GroundFall().get());
    if (crumbs == nullptr) {
        return;
    }
    std::shared_ptr<Content::Effects::Particle> particle = crumbs->AddOrGetInvisible();
    // For a part moving down, a GravityParticle crumb gets 1.3 times its vertical velocity, and
    // the spawn Y is shifted by speed_.Y as it stands.
    if (speed_.Y < 0) {
        if (auto* crumb = dynamic_cast<Content::Effects::GravityParticle*>(particle.get())) {
            Vector2 velocity = crumb->Velocity();
            velocity.Y *= kCrumbVelocityFactor;
            crumb->SetVelocity(velocity);
        }
        spawn.Y += speed_.Y;
    }
    particle->SetPosition(spawn);
}

// ---- drawing marks ----

void PlasticinePartBodyClip::SetDirty() {
    ground_.SetDirty();
    // Neighbours get the no-sibling variant, which keeps the marking from spreading further along
    // the ring.
    SetDirtyNoSibling();
    if (item_ != nullptr) {
        if (item_->Previous != nullptr) {
            item_->Previous->Part().SetDirtyNoSibling();
        }
        if (item_->Next != nullptr) {
            item_->Next->Part().SetDirtyNoSibling();
        }
    }
}

void PlasticinePartBodyClip::SetDirtyNoSibling() {
    dirty_ = true;
    // An attached highlight is asked to redo its strip too.
    if (highlite_ != nullptr) {
        highlite_->SetNeedsRefresh();
    }
}

void PlasticinePartBodyClip::SetRotationDirty() {
    SetDirty();
    // Neighbours become moving too, so each also redraws once when its own MoveToTargetPosition
    // finds it settled.
    moving_ = true;
    if (item_ != nullptr) {
        if (item_->Previous != nullptr) {
            item_->Previous->Part().moving_ = true;
        }
        if (item_->Next != nullptr) {
            item_->Next->Part().moving_ = true;
        }
    }
}

// ---- drawing ----

void PlasticinePartBodyClip::SetWideBorder(PlasticineWideBorder& border, int vertexIndex) noexcept {
    wideBorder_ = &border;
    wideBorderVertexIndex_ = vertexIndex;
}

void PlasticinePartBodyClip::SetFillSprite(PlasticineSprite& sprite, int vertexIndex) noexcept {
    fillSprite_ = &sprite;
    fillVertexIndex_ = vertexIndex;
}

void PlasticinePartBodyClip::UpdateWideBorderAndFill() {
    // Without a band nothing is written and dirty_ stays set.
    if (!dirty_ || wideBorder_ == nullptr) {
        return;
    }
    std::vector<Pelmora2D::Graphics::Vertex>& solid = wideBorder_->SolidVertices();
    std::vector<Pelmora2D::Graphics::Vertex>& gradient = wideBorder_->GradientVertices();
    auto at = [this](float height) {
        const Vector2 point = Box2DConfig::ToDesignUnits(GetWorldPoint({0, height}));
        return Pelmora2D::Vector3(point.X, point.Y, 0);
    };
    // The first part also writes each strip's vertices 0 and 1 at its own centre: the surface row,
    // then the box bottom in the solid strip and the soft edge height in the gradient strip.
    if (indexInRing_ == 0) {
        solid[0].Position = gradient[0].Position = at(PlasticineItem::SurfaceHeight);
        solid[1].Position = at(-kBoxHalfHeight);
        gradient[1].Position = at(kSoftEdgeHeight);
    }
    // Offset 0 is a strip's surface row and offset 1 its second row. With the index 4i + 2 for
    // ring index i, part i fills k to k+3 and part i+1 starts at k+4, so vertex 4j is part j's
    // centre and the band is one unbroken strip.
    SetBezierPointsOffsetIndexOffset(solid, PlasticineItem::SurfaceHeight, 0);
    SetBezierPointsOffsetIndexOffset(solid, -kBoxHalfHeight, 1);
    SetBezierPointsOffsetIndexOffset(gradient, PlasticineItem::SurfaceHeight, 0);
    SetBezierPointsOffsetIndexOffset(gradient, kSoftEdgeHeight, 1);
    // An index of -1 means no fill vertex; otherwise the sprite given with it in SetFillSprite
    // gets a point on the centre line just below the centre.
    if (fillVertexIndex_ >= 0) {
        fillSprite_->SetVertexPosition(fillVertexIndex_,
                                       Box2DConfig::ToDesignUnits(GetWorldPoint({0, kFillHeight})));
    }
    dirty_ = false;
}

void PlasticinePartBodyClip::SetBezierPointsOffsetIndexOffset(
    std::vector<Pelmora2D::Graphics::Vertex>& vertices, float height, int indexOffset) const {
    const Vector2 start = Box2DConfig::ToDesignUnits(GetWorldPoint({0, height}));
    // Dereferences the next part unchecked; the end point follows that body's own rotation.
    const Vector2 end = Box2DConfig::ToDesignUnits(item_->Next->Part().GetWorldPoint({0, height}));
    const Vector2 control = Box2DConfig::ToDesignUnits(GetWorldPoint({width_ / 2, height}));
    // The point at t = 0.5 of the quadratic Bezier, 0.25 start + 0.5 control + 0.25 end: start
    // (0,0), control (1,1) and end (2,0) give (1, 0.5).
    const Vector2 middle = (control + (start + end) / 2) / 2;
    const auto at = static_cast<std::size_t>(wideBorderVertexIndex_ + indexOffset);
    vertices[at].Position = {middle.X, middle.Y, 0};
    vertices[at + 2].Position = {end.X, end.Y, 0};
}

// ---- grass, dust ----

void PlasticinePartBodyClip::ScareFlyes(float side) {
    if (grass_) {
        grass_->ScareFlyes(side);
    }
}

Vector2 PlasticinePartBodyClip::GetLeftOffset(float y) const {
    return Box2DConfig::ToDesignUnits(GetWorldPoint({-width_ / 2, y}));
}

void PlasticinePartBodyClip::OnCollisionPoint(const BodyHandle& other, PhysicsContact& contact) {
    // Only bodies whose user data is a BodyClip count, and the first manifold point stands for the
    // whole contact.
    auto* clip = dynamic_cast<BodyClip*>(other.UserData());
    if (clip == nullptr) {
        return;
    }
    const ContactManifold manifold = contact.WorldManifold();
    if (manifold.PointCount == 0) {
        return;
    }
    const Vector2 local = Body().GetLocalPoint(manifold.Points[0]);
    // The contact's local X, along the part, tells the item where the body touches, for grass
    // within 1.33 m.
    item_->UpdateTouchesBodyClipDistance(local.X, *clip, GrassReach);
    // Dust comes only from bodies configured with hasDust, on parts that face up and are not held;
    // the point is lifted 0.2 m along the part's own up axis.
    if (facesUp_ && !held_ && ItemValues::IsTrue(clip->Config(), "hasDust")) {
        AddDustPointPosition(other, {local.X, local.Y + kDustLift});
    }
}

void PlasticinePartBodyClip::AddDustPointPosition(const BodyHandle& other, Vector2 localPoint) {
    const Vector2 velocity = other.LinearVelocity();
    const float speed = velocity.Length();
    // Uses the other body's speed: at 1 m/s or more, each contact that passes a 0.33 draw raises a
    // puff.
    if (speed >= kDustSpeed && NextFloat() < kDustChance) {
        // The position goes to level pixels; the last argument is 2 on white levels and 1
        // elsewhere.
        dusts_.emplace_back(Game(), velocity, Box2DConfig::ToDesignUnits(GetWorldPoint(localPoint)), speed,
                            Game().IsWhite() ? 2.0f : 1.0f);
    }
}

// ---- the ground segment ----

Vector2 PlasticinePartBodyClip::GetWorldPoint(Vector2 localPoint) const {
    return Body().GetWorldPoint(localPoint);
}

float PlasticinePartBodyClip::BodyAngle() const {
    return Body().Angle();
}

Vector2 PlasticinePartBodyClip::BodyPosition() const {
    return Body().Position();
}

Content::Effects::IGroundSegment* PlasticinePartBodyClip::Previous() const {
    // Unlike FirstUpdate, these accessors give null when the item or a neighbour is missing.
    return item_ != nullptr && item_->Previous != nullptr ? &item_->Previous->Part() : nullptr;
}

Content::Effects::IGroundSegment* PlasticinePartBodyClip::Next() const {
    return item_ != nullptr && item_->Next != nullptr ? &item_->Next->Part() : nullptr;
}

const Content::Hashtable& PlasticinePartBodyClip::GroundProperties() const {
    return ground_.Config();
}

}  // namespace Velvane::Gameplay
