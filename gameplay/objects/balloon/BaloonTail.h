#pragma once

#include "engine/util/Vector.h"
#include "gameplay/physics/BodyHandle.h"
#include "gameplay/physics/DistanceJointHandle.h"
#include "gameplay/physics/RevoluteJointHandle.h"

namespace Velvane::Gameplay {

class PhysicsWorld;

// The balloon's string: three small sensor bodies (top, middle, end) joined by two soft distance
// joints. While the balloon is free the string is animated: the top rides on the balloon and the
// middle and end are placed behind it, trailing against its motion or standing up, swaying; the
// end can be dragged or sprung back. While the balloon carries the hero the top is pinned to the
// balloon and the end to the hero, and the joints do the work.
//
// Metres, seconds; now is the play screen's play time.
class BaloonTail {
public:
    static constexpr float PartRadius = 0.13333334f;  // 4 pixels
    static constexpr float PartDensity = 0.3f;
    static constexpr float JointFrequency = 4;
    static constexpr float JointDampingRatio = 1;
    static constexpr float InitialLength = 1.6f;
    static constexpr float LinkedLength = 1.0666667f;
    static constexpr float UnlinkedLength = 0.53333336f;
    static constexpr float MiddleDrop = 0.33333334f;
    static constexpr float EndDrop = 0.2f;
    // Joint length change per update, metres.
    static constexpr float JointLengthStep = 0.05f;
    static constexpr float MaxSpeedLevel = 15;

    BaloonTail(PhysicsWorld& world, BodyHandle balloon);
    BaloonTail(const BaloonTail&) = delete;
    BaloonTail& operator=(const BaloonTail&) = delete;

    // Linking pins the top to the balloon and lets the top and end move freely; unlinking undoes
    // it. Nothing when unchanged.
    void SetLinked(bool linked);
    // The end, middle and top bodies to the point.
    void SetPositions(Pelmora2D::Vector2 point);
    // The end springs back to the balloon (unless dragged); time is the play time.
    void SpringTail(float time);
    void Update(float dt, float now);

    const BodyHandle& Top() const noexcept { return top_; }
    const BodyHandle& Middle() const noexcept { return middle_; }
    const BodyHandle& End() const noexcept { return end_; }
    const DistanceJointHandle& UpperJoint() const noexcept { return upperJoint_; }
    const DistanceJointHandle& LowerJoint() const noexcept { return lowerJoint_; }
    const RevoluteJointHandle& TopJoint() const noexcept { return topJoint_; }

    float Length() const noexcept { return length_; }
    float SpringTime() const noexcept { return springTime_; }
    float SpeedLevel() const noexcept { return speedLevel_; }
    float SwayAmount() const noexcept { return swayAmount_; }
    bool NearCeiling() const noexcept { return nearCeiling_; }
    bool Linked() const noexcept { return linked_; }
    bool Dragging() const noexcept { return dragging_; }
    void SetDragging(bool value) noexcept { dragging_ = value; }
    bool Springing() const noexcept { return springing_; }
    bool Visible() const noexcept { return visible_; }
    void SetVisible(bool value) noexcept { visible_ = value; }
    Pelmora2D::Vector2 EndOffset() const noexcept { return endOffset_; }
    Pelmora2D::Vector2 MiddleOffset() const noexcept { return middleOffset_; }
    Pelmora2D::Vector2 DragTarget() const noexcept { return dragTarget_; }
    void SetDragTarget(Pelmora2D::Vector2 value) noexcept { dragTarget_ = value; }

private:
    BodyHandle CreatePart(Pelmora2D::Vector2 position);
    void UpdateCeiling(float now);

    PhysicsWorld& world_;
    BodyHandle balloon_;
    BodyHandle top_;
    BodyHandle middle_;
    BodyHandle end_;
    DistanceJointHandle upperJoint_;
    DistanceJointHandle lowerJoint_;
    RevoluteJointHandle topJoint_;

    float length_ = InitialLength;
    float springTime_ = 0;
    float ceilingTime_ = 0;
    float phase_ = 0;
    float swayAmount_ = 1;
    float previousSwayAmount_ = 1;
    float speedLevel_ = 0;
    bool nearCeiling_ = false;
    bool linked_ = false;
    bool dragging_ = false;
    bool springing_ = false;
    bool visible_ = true;
    Pelmora2D::Vector2 endOffset_{0, -InitialLength};
    Pelmora2D::Vector2 middleOffset_{0, 0};
    Pelmora2D::Vector2 middleSway_{0, 0};
    Pelmora2D::Vector2 endSway_{0, 0};
    Pelmora2D::Vector2 dragTarget_{0, 0};
};

}  // namespace Velvane::Gameplay
