/*
 * Joins a spring to a nearby wheel. Initialize looks for a rotator body around the spring and
 * records the spring's place and angle in the wheel's frame. Update snaps the spring back to that
 * place every frame before the base update. BodyDestroyed drops the wheel when its body goes,
 * leaving the spring where it last was.
 */
#include "gameplay/objects/springs/JoinableSpringBodyClip.h"

#include <box2d/b2_body.h>

#include "gameplay/level/VelvaneLevelBuilder.h"
#include "gameplay/objects/RotatorBodyClip.h"
#include "gameplay/physics/FarseerUtil.h"

namespace Velvane::Gameplay {

namespace {

bool IsWheel(IContactHandler& clip) {
    auto* wheel = dynamic_cast<RotatorBodyClip*>(&clip);
    // A rotator clip whose body handle is empty does not count as a wheel.
    return wheel != nullptr && wheel->Body();
}

}  // namespace

void JoinableSpringBodyClip::Initialize() {
    RotatableSpringBase::Initialize();
    const std::vector<IContactHandler*> found =
        FarseerUtil::Query(LevelBuilder().World(), Body().Position(), WheelSearchHalfSide, &IsWheel);
    // With no wheel in range, rotator_ stays null and the spring stays unjoined.
    if (found.empty()) {
        return;
    }
    // When several wheels are in range, the first match is taken.
    rotator_ = dynamic_cast<RotatorBodyClip*>(found.front());
    rotatorBody_ = rotator_->Body();
    // Registering as a holder makes the wheel body report its destruction to BodyDestroyed.
    rotatorLink_ = rotatorBody_.AddHolder(*this);
    localPosition_ = rotatorBody_.GetLocalPoint(Body().Position());
    // Example: joined at wheel angle 1.0 and spring angle 0.4, the offset is 0.6; when the wheel
    // turns to 1.3, FixPosition sets the spring to 0.7.
    angleOffset_ = rotatorBody_.Angle() - Body().Angle();
}

bool JoinableSpringBodyClip::IsMoving() const {
    return rotator_ != nullptr && rotatorBody_.AngularVelocity() != 0;
}

void JoinableSpringBodyClip::FixPosition() {
    Body().SetTransform(rotatorBody_.GetWorldPoint(localPosition_), rotatorBody_.Angle() - angleOffset_);
}

void JoinableSpringBodyClip::Update(float dt) {
    if (rotator_ != nullptr) {
        FixPosition();
        if (IsMoving()) {
            // The smoke angle is refreshed only while the wheel spins.
            RefreshSmokeAngle();
        }
    }
    RotatableSpringBase::Update(dt);
}

void JoinableSpringBodyClip::BodyDestroyed(const BodyHandle& body) {
    if (body == rotatorBody_) {
        rotatorLink_.Reset();
        rotator_ = nullptr;
        return;
    }
    RotatableSpringBase::BodyDestroyed(body);
}

}  // namespace Velvane::Gameplay
