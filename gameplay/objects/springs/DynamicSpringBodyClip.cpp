/*
 * Keeps a movable spring and what it holds in step. TransformChanged compares the body with the
 * last recorded transform, and Update refreshes the points when they differ. UpdateSticked moves
 * the held body by the spring's motion since RefreshPositions last recorded the held body's place.
 */
#include "gameplay/objects/springs/DynamicSpringBodyClip.h"

namespace Velvane::Gameplay {

using Pelmora2D::Vector2;

bool DynamicSpringBodyClip::TransformChanged() const {
    // The comparison is exact, so any change, however small, counts.
    return Body().Position() != lastPosition_ || Body().Angle() != lastAngle_;
}

void DynamicSpringBodyClip::Update(float dt) {
    SpringBodyClip::Update(dt);
    if (TransformChanged()) {
        RefreshPoints();
        lastPosition_ = Body().Position();
        lastAngle_ = Body().Angle();
    }
}

void DynamicSpringBodyClip::UpdateSticked() {
    const BodyHandle held = StickedBody();
    if (TransformChanged()) {
        // The spring's motion since the last record carries the held body along.
        const Vector2 position = Body().GetWorldPoint(stickedBodyLocal_) - stickedWorldPosition_ + held.Position();
        held.SetTransform(position, held.Angle() + (Body().Angle() - stickedAngle_));
        RefreshPoints();
        if (auto* clip = dynamic_cast<BodyClip*>(Sticked())) {
            clip->UpdatePosition();
        }
    }
    SpringBodyClip::UpdateSticked();
    // A new baseline is recorded after every call, so the next move is measured from here.
    RefreshPositions();
}

void DynamicSpringBodyClip::RefreshPositions() {
    const BodyHandle& held = StickedBody();
    stickedBodyLocal_ = Body().GetLocalPoint(held.Position());
    stickedWorldPosition_ = held.Position();
    stickedAngle_ = Body().Angle();
}

void DynamicSpringBodyClip::SetSticked(ILaunchable* clip) {
    SpringBodyClip::SetSticked(clip);
    // Nothing is recorded for a null clip, since there is no held body to measure.
    if (clip != nullptr) {
        RefreshPositions();
    }
}

}  // namespace Velvane::Gameplay
