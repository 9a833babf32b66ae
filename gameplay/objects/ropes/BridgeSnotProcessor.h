#pragma once

#include "gameplay/objects/ropes/StrongSnotProcessor.h"

namespace Velvane::Gameplay {

// "bridgeSnot": a rope of solid planks, each one part long and 10 design units thick, hinged to
// its neighbour at its far end, colliding like a held body. Densities and damping as the strong
// rope.
class BridgeSnotProcessor : public StrongSnotProcessor {
public:
    // Thickness of a plank.
    static constexpr float PlankThicknessDesignUnits = 10.0f;
    // A plank never shorter than this (metres): the physics engine cannot make a polygon of a
    // shorter one (a rope whose start and end coincide).
    static constexpr float MinPlankLength = 0.01f;

    using StrongSnotProcessor::StrongSnotProcessor;

    // A plank body at the segment end.
    BodyHandle CreatePartBodyEndIndexTotalDensity(Pelmora2D::Vector2 segmentStart,
                                                  Pelmora2D::Vector2 segmentEnd, int index, int total,
                                                  float density) override;
    // A revolute joint at the segment start (the plank's far end), without limits.
    JointHandle JoinBodiesEndBodyStartEndIndexTotal(const BodyHandle& previous, const BodyHandle& part,
                                                    Pelmora2D::Vector2 segmentStart,
                                                    Pelmora2D::Vector2 segmentEnd, int index,
                                                    int total) override;
    // In: world end points of the segment. Out: the same points in plank-body space; the body is
    // placed at segmentEnd, so start becomes (segmentStart - segmentEnd) and end becomes zero.
    virtual void GetLocalPartPositionsTotalStartEnd(int index, int total, Pelmora2D::Vector2& start,
                                                    Pelmora2D::Vector2& end) const;

protected:
    // The plank of the segment (the bridge's steps 1 to 3): its polygon from the local end points,
    // made dynamic at the segment end with the held-body filter.
    BodyHandle CreatePlank(Pelmora2D::Vector2 segmentStart, Pelmora2D::Vector2 segmentEnd, int index,
                           int total, float density) const;
};

}  // namespace Velvane::Gameplay
