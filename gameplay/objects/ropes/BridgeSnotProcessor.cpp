/*
 * Builds a rope as a chain of solid planks. Each plank body is placed at its segment's end, and
 * its rectangle is expressed in that body's local space. The rectangle is sized by a fixed
 * thickness in design units and then converted back to metres. Each plank is hinged to the
 * previous one at the segment start, which is where the previous plank's body sits.
 */
#include "gameplay/objects/ropes/BridgeSnotProcessor.h"

#include <array>

#include "engine/util/VectorUtil.h"
#include "gameplay/ground/PlasticineConstants.h"
#include "gameplay/level/LevelBuilderBase.h"
#include "gameplay/physics/Box2DConfig.h"
#include "gameplay/physics/FarseerUtil.h"
#include "gameplay/physics/RevoluteJointHandle.h"

namespace Velvane::Gameplay {

using Pelmora2D::Vector2;

BodyHandle BridgeSnotProcessor::CreatePartBodyEndIndexTotalDensity(Vector2 segmentStart, Vector2 segmentEnd,
                                                                   int index, int total, float density) {
    return CreatePlank(segmentStart, segmentEnd, index, total, density);
}

BodyHandle BridgeSnotProcessor::CreatePlank(Vector2 segmentStart, Vector2 segmentEnd, int index, int total,
                                            float density) const {
    Vector2 start = segmentStart;
    Vector2 end = segmentEnd;
    GetLocalPartPositionsTotalStartEnd(index, total, start, end);
    // A zero-length segment gets a start MinPlankLength along -x from the end, so the polygon can
    // be made.
    if (Vector2::Distance(start, end) < MinPlankLength) {
        start = end - Vector2(MinPlankLength, 0.0f);
    }
    // The thickness is given in design units: the plank's outline is found there.
    const Vector2 startUnits = Box2DConfig::ToDesignUnits(start);
    const Vector2 endUnits = Box2DConfig::ToDesignUnits(end);
    const Vector2 direction = endUnits - startUnits;
    const auto atStart =
        Pelmora2D::VectorUtil::GetOrthoPoints(startUnits, direction, PlankThicknessDesignUnits);
    const auto atEnd = Pelmora2D::VectorUtil::GetOrthoPoints(endUnits, direction, PlankThicknessDesignUnits);
    // The corners go start-left, start-right, end-right, end-left, which walks around the
    // rectangle without crossing.
    const std::array<Vector2, 4> outline{Box2DConfig::ToMetres(atStart[0]), Box2DConfig::ToMetres(atStart[1]),
                                         Box2DConfig::ToMetres(atEnd[1]), Box2DConfig::ToMetres(atEnd[0])};
    // The body sits at the segment end, matching the local outline whose end is at zero.
    BodyHandle plank = FarseerUtil::CreateBox(Builder().World(), segmentEnd, outline, false, density, true);
    PlasticineConstants::ApplyActiveBodiesFilter(plank);
    return plank;
}

JointHandle BridgeSnotProcessor::JoinBodiesEndBodyStartEndIndexTotal(const BodyHandle& previous,
                                                                     const BodyHandle& part,
                                                                     Vector2 segmentStart,
                                                                     Vector2 /*segmentEnd*/, int /*index*/,
                                                                     int /*total*/) {
    RevoluteJointSetup setup;
    // The world anchor segmentStart is the previous plank's origin, since that plank sits at its
    // own segment end.
    setup.Initialize(previous, part, segmentStart);
    setup.CollideConnected = false;
    return Builder().World().CreateRevoluteJoint(setup);
}

void BridgeSnotProcessor::GetLocalPartPositionsTotalStartEnd(int /*index*/, int /*total*/, Vector2& start,
                                                             Vector2& end) const {
    // For example, start (2, 1) and end (3, 1) become start (-1, 0) and end (0, 0).
    start = start - end;
    end = Vector2(0.0f, 0.0f);
}

}  // namespace Velvane::Gameplay
