/*
 * Builds the balloon's string from three small circular sensor bodies and moves them each frame.
 * The constructor hangs the middle and end below the top and joins them with two distance joints.
 * SetLinked switches between a pinned mode and an animated mode. In pinned mode a revolute joint
 * holds the top on the balloon, and the top and end are dynamic. In animated mode the top and end
 * are kinematic. Update runs every frame. It records ceiling contacts, advances a sway phase from
 * the top's speed, eases the offsets and joint lengths, and when unlinked moves the end by spring,
 * drag or offset. SpringTail and the dragging flag choose among those three branches.
 */
#include "gameplay/objects/balloon/BaloonTail.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/effects/RandomDraw.h"
#include "engine/util/Maths.h"
#include "engine/util/VectorUtil.h"
#include "gameplay/physics/Box2DConfig.h"
#include "gameplay/physics/FarseerUtil.h"
#include "gameplay/physics/PhysicsContact.h"
#include "gameplay/physics/PhysicsWorld.h"

namespace Velvane::Gameplay {

using Pelmora2D::Vector2;
namespace Maths = Pelmora2D::Maths;
namespace VectorUtil = Pelmora2D::VectorUtil;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// The string stands up under a ceiling no flatter than 30 degrees from it.
constexpr float kCeilingMinAngle = 0.5235988f;
// Mirror of the minimum about straight up (150 degrees), so under a ceiling the string stays
// within 60 degrees of vertical.
constexpr float kCeilingMaxAngle = 2.617994f;
// A ceiling contact counts for this many seconds after it was last stamped.
constexpr float kCeilingSeconds = 0.3f;
// Below this speed (m/s) the string stands up instead of trailing.
constexpr float kTrailSpeed = 0.2f;
// Sideways sway scale in metres; the factor in Update runs from -1 up to 2 x sway amount - 1.
constexpr float kSwayWidth = 0.23333333f;
// Springing stops once the end is this close to the top, in metres.
constexpr float kSpringDoneDistance = 0.2f;
// Most the end's velocity may change in one update while springing, in m/s.
constexpr float kSpringMaxChange = 1.5f;
// Cap on the seconds since SpringTail that scale the drag pull: after 0.25 s the end moves half
// its gap to the target per step.
constexpr float kDragMaxPull = 0.25f;

// A velocity for a body that can take one.
void SetVelocity(const BodyHandle& body, Vector2 velocity) {
    // Static bodies take no velocity; a zero velocity does not wake a sleeping body.
    if (body.Type() != b2_staticBody) {
        body.SetLinearVelocity(velocity);
        if (velocity.X != 0 || velocity.Y != 0) {
            body.SetAwake(true);
        }
    }
}

}  // namespace

BaloonTail::BaloonTail(PhysicsWorld& world, BodyHandle balloon) : world_(world), balloon_(std::move(balloon)) {
    phase_ = Content::Effects::NextFloat() * kPi;
    const Vector2 topPosition = balloon_.Position();
    top_ = CreatePart(topPosition);
    // The middle starts 0.333 m below the top and the end 0.2 m below the middle, which matches
    // the unlinked joint lengths Update eases towards.
    middle_ = CreatePart(topPosition - Vector2(0, MiddleDrop));
    end_ = CreatePart(middle_.Position() - Vector2(0, EndDrop));
    upperJoint_ = FarseerUtil::CreateDistanceJoint(world_, top_, middle_, JointFrequency, JointDampingRatio, false);
    lowerJoint_ = FarseerUtil::CreateDistanceJoint(world_, middle_, end_, JointFrequency, JointDampingRatio, false);
}

// The part is a circle of PartRadius whose fixture is made while static. It is then turned
// kinematic and a sensor, so its contacts push nothing and animation moves it.
BodyHandle BaloonTail::CreatePart(Vector2 position) {
    b2BodyDef def;
    def.type = b2_staticBody;
    BodyHandle body = world_.CreateBody(def);
    body.SetTransform(position, 0);
    b2CircleShape shape;
    shape.m_radius = PartRadius;
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.density = PartDensity;
    fixture.friction = Box2DConfig::DefaultConfig().DefaultFriction;
    body.CreateFixture(fixture);
    body.SetType(b2_kinematicBody);
    FarseerUtil::SetSensor(body, true);
    return body;
}

void BaloonTail::SetLinked(bool linked) {
    // Returning on an unchanged value keeps a second revolute joint from being made.
    if (linked == linked_) {
        return;
    }
    linked_ = linked;
    if (linked) {
        const Vector2 anchor = balloon_.Position();
        // The top is moved onto the balloon's centre first, so the pin at local (0, 0) starts with
        // no gap to close.
        top_.SetTransform(anchor, top_.Angle());
        RevoluteJointSetup pin;
        pin.BodyA = balloon_;
        pin.BodyB = top_;
        pin.LocalAnchorA = balloon_.GetLocalPoint(anchor);
        pin.LocalAnchorB = Vector2(0, 0);
        pin.CollideConnected = false;
        topJoint_ = world_.CreateRevoluteJoint(pin);
        // The middle's type is left as it is here.
        top_.SetType(b2_dynamicBody);
        end_.SetType(b2_dynamicBody);
        length_ = LinkedLength;
    } else {
        if (topJoint_) {
            topJoint_.Destroy();
        }
        // The handle is emptied so a later unlink does not destroy the joint twice.
        topJoint_ = {};
        top_.SetType(b2_kinematicBody);
        end_.SetType(b2_kinematicBody);
        length_ = UnlinkedLength;
    }
}

void BaloonTail::SetPositions(Vector2 point) {
    for (const BodyHandle* body : {&end_, &middle_, &top_}) {
        body->SetTransform(point, body->Angle());
    }
}

// springTime_ is recorded even while dragging, because the drag pull in Update ramps from it.
void BaloonTail::SpringTail(float time) {
    springTime_ = time;
    if (!dragging_) {
        springing_ = true;
        swayAmount_ = 0;
        // The end turns dynamic so the velocities set while springing move it.
        end_.SetType(b2_dynamicBody);
    }
    middle_.SetType(b2_dynamicBody);
    SetVelocity(end_, {0, 0});
    SetVelocity(middle_, {0, 0});
}

void BaloonTail::UpdateCeiling(float now) {
    const float balloonY = balloon_.Position().Y;
    // A touching non-sensor contact with a non-dynamic body whose centre is above the balloon's
    // centre stamps ceilingTime_.
    balloon_.ForEachContact([&](PhysicsContact& contact) {
        if (!contact.IsTouching() || contact.IsSensor()) {
            return;
        }
        const BodyHandle other = contact.OtherBody(balloon_);
        if (other.Type() != b2_dynamicBody && other.Position().Y > balloonY) {
            ceilingTime_ = now;
        }
    });
}

void BaloonTail::Update(float dt, float now) {
    // Later steps divide by dt, so a zero or negative step does nothing.
    if (dt <= 0) {
        return;
    }
    UpdateCeiling(now);

    const Vector2 topVelocity = top_.LinearVelocity();
    const float speed = topVelocity.Length();
    // speedLevel_ eases by 0.1 per update towards 2.5 x speed, capped at 15; at 2 m/s the target
    // is 5.
    speedLevel_ = Maths::StepTo(speedLevel_, std::min(MaxSpeedLevel, 2.5f * speed), 0.1f);
    // The phase runs at 1.4 rad/s at rest and 22.4 rad/s at level 15.
    phase_ += (speedLevel_ + 1) * dt * 1.4f;
    // Faster means less sway: at level 15 the target is 0.25, reached by steps of 0.01.
    swayAmount_ = Maths::StepTo(swayAmount_, 1 - speedLevel_ / 20, 0.01f);

    // Above kTrailSpeed the string points against the top's motion; otherwise it points straight
    // up (pi/2).
    float direction = speed > kTrailSpeed ? VectorUtil::Atan2(topVelocity) + kPi : kPi / 2;
    direction = Maths::SimplifyAngle(direction, -kPi / 2, 2 * kPi);
    if (nearCeiling_) {
        direction = std::clamp(direction, kCeilingMinAngle, kCeilingMaxAngle);
    }
    // The goal length in design units is 34 at rest, rising to 48 at 3 m/s or more, then converted
    // to metres.
    const Vector2 endGoal = VectorUtil::ToVector(Box2DConfig::ToMetres(34 + 14 * std::min(1.0f, speed / 3)), direction);

    // The floor of 0.01 m lets the offsets settle while still. At 2 m/s and dt 1/60 the step is
    // about 0.042.
    const float step = std::max(0.01f, speed * dt * 1.25f);
    // The middle aims at the end offset divided by 1.6, about 62% of it.
    middleOffset_ = VectorUtil::StepTo(middleOffset_, endOffset_ / InitialLength, step);
    endOffset_ = VectorUtil::StepTo(endOffset_, endGoal, step);

    const Vector2 across = VectorUtil::ToVector(kSwayWidth, VectorUtil::Atan2(endOffset_) - kPi / 2);
    // The middle's sway leads the end's by a quarter turn. The amount used is the last update's,
    // so sway lags swayAmount_ by one update.
    middleSway_ = across * ((std::cos(phase_ + kPi / 2) + 1) * previousSwayAmount_ - 1);
    endSway_ = across * ((std::cos(phase_) + 1) * previousSwayAmount_ - 1);
    previousSwayAmount_ = swayAmount_;

    // The upper joint eases 0.05 per update towards length_ / 1.6: 0.667 when linked, 0.333
    // unlinked; the lower joint targets 0.6 of that.
    upperJoint_.SetLength(Maths::StepTo(upperJoint_.Length(), length_ / InitialLength, JointLengthStep));
    lowerJoint_.SetLength(Maths::StepTo(lowerJoint_.Length(), length_ * 0.6f / InitialLength, JointLengthStep));

    // While linked the joints and dynamic bodies do the rest, and nearCeiling_ stays as last set.
    if (linked_) {
        return;
    }
    nearCeiling_ = now - ceilingTime_ < kCeilingSeconds;

    top_.SetTransform(balloon_.Position(), balloon_.Angle());
    SetVelocity(top_, balloon_.LinearVelocity());
    const Vector2 top = top_.Position();

    if (springing_) {
        const Vector2 d = top - end_.Position();
        // The end aims to reach the top in one step (d / dt), but its velocity changes by at most
        // 1.5 m/s per update.
        if (d.Length() > kSpringDoneDistance) {
            const Vector2 velocity = end_.LinearVelocity();
            const Vector2 wanted = d / dt;
            SetVelocity(end_, VectorUtil::StepTo(velocity, wanted, kSpringMaxChange));
        } else {
            springing_ = false;
            end_.SetType(b2_kinematicBody);
            // The offsets are taken from where the parts now lie, so the animation resumes there
            // without a jump; sway then grows back from zero.
            middleOffset_ = middle_.Position() - top;
            endOffset_ = end_.Position() - top;
            swayAmount_ = 0;
        }
    } else if (dragging_) {
        SetVelocity(end_, (dragTarget_ - end_.Position()) * std::min(kDragMaxPull, now - springTime_) * 2 / dt);
    } else {
        // The animated parts are placed by transform with angle zero, relative to the top's
        // current position.
        end_.SetTransform(top + endOffset_ + endSway_, 0);
        middle_.SetTransform(top + middleOffset_ + middleSway_, 0);
    }
}

}  // namespace Velvane::Gameplay
