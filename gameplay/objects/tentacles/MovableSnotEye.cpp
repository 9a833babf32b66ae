/*
 * Lets the player pull a tentacle's root off its snap point onto another free one. A touch first
 * only presses the eye; CheckTouchDistance turns it into a move once the finger leaves MoveRadius
 * of an unlinked tentacle, disabling it and removing the root joint. While moving, each Update
 * drags the root and parts toward the finger or a claimed point; after release the root glides to
 * point_ at EndMove's speed, and on arrival EndSnotDrag makes it dynamic and rejoins it.
 */
#include "gameplay/objects/tentacles/MovableSnotEye.h"

#include <box2d/b2_body.h>

#include <algorithm>
#include <cmath>

#include "engine/input/Touch.h"
#include "engine/util/VectorUtil.h"
#include "gameplay/level/LevelBuilderBase.h"
#include "gameplay/objects/ropes/SnotData.h"
#include "gameplay/objects/tentacles/SnotBodyClip.h"
#include "gameplay/objects/tentacles/SnotPoint.h"
#include "gameplay/physics/PhysicsWorld.h"
#include "gameplay/screen/VelvaneGame.h"

namespace Velvane::Gameplay {

using Pelmora2D::Vector2;

namespace {

// While the root is this close to its point (metres, per axis), a drag also tugs the tip.
constexpr float kTugBox = 0.1f;
constexpr float kTugForce = 3.0f;
// The moving root closes at least this much (metres), or a fifth of the way, each update.
constexpr float kMinMoveStep = 0.5f;
constexpr float kMoveFraction = 5.0f;
constexpr float kReturnSpeedFactor = 5.0f;
constexpr float kAtPoint = 0.0001f;

}  // namespace

MovableSnotEye::MovableSnotEye(LevelBuilderBase& builder, BodyHandle rootBody, SnotBodyClip& tentacle,
                               std::shared_ptr<SnotPoint> point)
    : SnotEye(builder, std::move(rootBody), tentacle), point_(point.get()), homePoint_(std::move(point)) {}

int MovableSnotEye::Priority(Vector2 /*point*/) {
    return Tentacle().IsLinked() ? 1 : 0;
}

bool MovableSnotEye::TouchBegan(Pelmora2D::Input::Touch& /*touch*/) {
    SetPressed(true);
    // The smoothed drag position starts at the current point, not at the finger.
    movePosition_ = point_->Body().Position();
    Tentacle().StopParts();
    return true;
}

void MovableSnotEye::TouchEnd(Pelmora2D::Input::Touch& touch) {
    SnotEye::TouchEnd(touch);
    EndMove();
}

void MovableSnotEye::CheckTouchDistance(Pelmora2D::Input::Touch& touch) {
    const float distance = DistanceToRoot(touch);
    SnotBodyClip& tentacle = Tentacle();
    // Only an unlinked tentacle can be moved; a linked one, or a finger past TapRadius but within
    // MoveRadius, only stops counting as a press.
    if (distance > MoveRadius && !tentacle.IsLinked()) {
        SetPressed(false);
        moving_ = true;
        moveTouch_ = &touch;
        if (tentacle.Enabled()) {
            tentacle.SetEnabled(false);
            tentacle.ReleaseSnot();
        }
        RemoveRootJoint();
    } else if (distance > TapRadius) {
        SetPressed(false);
    }
}

void MovableSnotEye::RemoveRootJoint() {
    SnotData& snot = Tentacle().Snot();
    if (snot.RootJoint()) {
        snot.RootJoint().Destroy();
        snot.SetRootJoint(RevoluteJointHandle());
        jointRemoved_ = true;
    }
}

void MovableSnotEye::Update(float dt) {
    SnotEye::Update(dt);
    if (moving_) {
        DragSnot();
    } else {
        const BodyHandle& root = Tentacle().Snot().RootBody();
        auto away = [&root, this] {
            const Vector2 offset = point_->Body().Position() - root.Position();
            return std::abs(offset.X) >= kAtPoint || std::abs(offset.Y) >= kAtPoint;
        };
        // point_ is checked first because the lambda reads it.
        if (point_ != nullptr && away()) {
            MoveTo(Pelmora2D::VectorUtil::StepTo(root.Position(), point_->Body().Position(), dt * returnSpeed_));
        }
        // Once the root is within 0.0001 per axis of its point, or there is no point, a still
        // disabled tentacle is finished off; EndSnotDrag re-enables it, so this runs once per
        // move.
        if ((point_ == nullptr || !away()) && !Tentacle().Enabled()) {
            EndSnotDrag();
        }
    }
    if (point_ != nullptr) {
        point_->SetBright(!Tentacle().IsLinked());
    }
}

void MovableSnotEye::DragSnot() {
    const BodyHandle& root = Tentacle().Snot().RootBody();
    // Kinematic with zero velocity, the root stays where MoveTo puts it during the drag.
    root.SetType(b2_kinematicBody);
    root.SetLinearVelocity(Vector2());
    const Vector2 p = Game().TouchToMetres(*moveTouch_);
    Vector2 target = point_->Body().Position();
    // Within MoveRadius of the current point the root settles on it; beyond that it follows the
    // finger.
    if ((p - target).Length() > MoveRadius) {
        const Vector2 fromPoint = root.Position() - point_->Body().Position();
        // While the root still sits at its point, the tip gets 3 × (root - finger), a force
        // pointing from the finger toward the root.
        if (std::abs(fromPoint.X) < kTugBox && std::abs(fromPoint.Y) < kTugBox) {
            const BodyHandle& tip = Tentacle().Body();
            tip.ApplyForce((root.Position() - p) * kTugForce, tip.Position());
        }
        target = p;
        // A snapshot: freeing a point may change what listens to the list.
        const std::vector<BodyClip*> points = Game().SnotPoints();
        for (BodyClip* clip : points) {
            auto* point = dynamic_cast<SnotPoint*>(clip);
            // Each free point within SnapRadius of the finger is claimed in turn, freeing the
            // previous one, so the last one found keeps the claim.
            if (point == nullptr || point->Occupied() || !((point->Body().Position() - p).Length() < SnapRadius)) {
                continue;
            }
            if (point_->Occupied()) {
                FreePoint(*point_);
            }
            point_ = point;
            point_->SetOccupied(true);
            target = point_->Body().Position();
        }
    }
    // For example, 4 metres away gives a step of 0.8; at 1 metre the 0.5 floor applies.
    const float step = std::max(kMinMoveStep, (target - movePosition_).Length() / kMoveFraction);
    movePosition_ = Pelmora2D::VectorUtil::StepTo(movePosition_, target, step);
    MoveTo(movePosition_);
}

void MovableSnotEye::MoveTo(Vector2 position) {
    SnotData& snot = Tentacle().Snot();
    const BodyHandle& root = snot.RootBody();
    const Vector2 offset = position - root.Position();
    root.SetTransform(position, root.Angle());
    for (const BodyHandle& part : snot.Parts()) {
        part.SetTransform(part.Position() + offset, part.Angle());
    }
}

void MovableSnotEye::EndMove() {
    const Vector2 root = Tentacle().Snot().RootBody().Position();
    const float distance = point_ != nullptr ? (root - point_->Body().Position()).Length() : 0.0f;
    // For example, 0.4 metres from the point gives 2 before clamping; with no point the distance
    // is 0 and the speed is clamped up to MinReturnSpeed.
    returnSpeed_ = std::clamp(kReturnSpeedFactor * distance, MinReturnSpeed, MaxReturnSpeed);
    moving_ = false;
    moveTouch_ = nullptr;
}

void MovableSnotEye::EndSnotDrag() {
    SnotBodyClip& tentacle = Tentacle();
    SnotData& snot = tentacle.Snot();
    const BodyHandle& root = snot.RootBody();
    root.SetType(b2_dynamicBody);
    tentacle.SetEnabled(true);
    tentacle.StopParts();
    // Only a joint this class removed is rebuilt, so an existing one is never doubled.
    if (jointRemoved_) {
        const Vector2 offset = point_ != nullptr ? point_->Body().Position() - root.Position() : Vector2();
        const BodyHandle& anchor = snot.AnchorBody();
        RevoluteJointSetup setup;
        setup.Initialize(anchor, root, root.GetWorldPoint(offset));
        setup.CollideConnected = false;
        snot.SetRootJoint(Builder().World().CreateRevoluteJoint(setup));
        jointRemoved_ = false;
    }
}

void MovableSnotEye::FreePoint(SnotPoint& point) {
    point.Free();
}

void MovableSnotEye::Restart() {
    if (moving_ && moveTouch_ != nullptr) {
        Game().FreeTouch(*moveTouch_);
    }
    SnotBodyClip& tentacle = Tentacle();
    const BodyHandle& root = tentacle.Snot().RootBody();
    root.SetType(b2_kinematicBody);
    root.SetLinearVelocity(Vector2());
    RemoveRootJoint();
    if (tentacle.Enabled()) {
        tentacle.SetEnabled(false);
        tentacle.ReleaseSnot();
    }
    point_->SetBright(true);
    if (point_->Occupied()) {
        FreePoint(*point_);
    }
    point_ = homePoint_.get();
    point_->SetOccupied(true);
    // EndMove sets the return speed from the distance to the home point, so Update glides the root
    // back and then rejoins it.
    EndMove();
}

}  // namespace Velvane::Gameplay
