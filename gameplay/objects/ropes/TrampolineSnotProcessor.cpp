/*
 * Builds the trampoline band on top of the bridge kind's build. CreateSnot stores the item's ends
 * and runs the base build; the overridden steps make an odd number of planks, their clips, the end
 * bumps and springs of rest length 0. It then pins both ends of the band to the ground body and
 * removes the root. Clips are collected in made_ during the build and handed to the rope
 * afterwards, while partClips_ keeps only weak references. start_ and end_ must be set before the
 * base build, because the part step reads them to place the bumps.
 */
#include "gameplay/objects/ropes/TrampolineSnotProcessor.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>

#include "content/level/Hashtable.h"
#include "gameplay/ground/PlasticineConstants.h"
#include "gameplay/level/ItemValues.h"
#include "gameplay/level/LevelBuilderBase.h"
#include "gameplay/objects/ropes/SnotData.h"
#include "gameplay/objects/tentacles/TrampolinePartBodyClip.h"
#include "gameplay/physics/Box2DConfig.h"
#include "gameplay/physics/FarseerUtil.h"
#include "gameplay/physics/RevoluteJointHandle.h"

namespace Velvane::Gameplay {

using Pelmora2D::Vector2;

namespace {

constexpr float PlankDensity = 2.0f;
constexpr float PlankAngularDamping = 20.0f;
constexpr float BandJointFrequency = 4.5f;
constexpr float BandJointDampingRatio = 1.0f;
// The overlap of neighbouring planks, in parts.
constexpr float Overlap = 0.25f;

}  // namespace

const float TrampolineSnotProcessor::EndRadius = 5.0f * Box2DConfig::DefaultConfig().Scale;

TrampolineSnotProcessor::TrampolineSnotProcessor(LevelBuilderBase& builder)
    : BridgeSnotProcessor("trampoline", builder, PartMaxLength) {}

std::shared_ptr<SnotData> TrampolineSnotProcessor::CreateSnot(Content::Hashtable& item) {
    // Both lists are cleared first, so clips from an earlier band are no longer listed.
    partClips_.clear();
    made_.clear();
    start_ = ItemValues::GetVector(item, "start");
    end_ = ItemValues::GetVector(item, "end");
    std::shared_ptr<SnotData> snot = BridgeSnotProcessor::CreateSnot(item);
    // Each clip learns its rope and is then moved into it, so the rope still holds the clips after
    // made_ is cleared; partClips_ only observes them.
    for (std::shared_ptr<TrampolinePartBodyClip>& clip : made_) {
        clip->SetSnot(snot.get());
        snot->KeepPartClip(std::move(clip));
    }
    made_.clear();

    PhysicsWorld& world = Builder().World();
    const BodyHandle& ground = Builder().GroundBody();
    RevoluteJointSetup last;
    // The tip is pinned at "end" and the first plank at "start"; these pin handles are not kept,
    // so they are not in the rope's Joints().
    last.Initialize(ground, snot->EndBody(), end_);
    last.CollideConnected = false;
    world.CreateRevoluteJoint(last);
    RevoluteJointSetup first;
    first.Initialize(ground, snot->Parts().front(), start_);
    first.CollideConnected = false;
    world.CreateRevoluteJoint(first);
    // The band hangs between its pins; the root's joints go with it.
    snot->RootBody().Destroy();
    snot->SetRootBody(BodyHandle());
    return snot;
}

RopeMetricsWithCoords TrampolineSnotProcessor::GetRopeMetricsEndItem(Vector2 start, Vector2 end,
                                                                     const Content::Hashtable& item) const {
    RopeMetricsWithCoords metrics = BridgeSnotProcessor::GetRopeMetricsEndItem(start, end, item);
    // An even count is computed again with a minimum one higher: 4 parts over the same distance
    // asks for at least 5.
    if (metrics.PartCount % 2 == 0) {
        metrics = MetricsOfLength(Vector2::Distance(start, end), metrics.PartCount + 1, start, end);
    }
    return metrics;
}

float TrampolineSnotProcessor::GetDensityTotal(int /*index*/, int /*total*/) const {
    // Every plank has the same density, from root to tip.
    return PlankDensity;
}

BodyHandle TrampolineSnotProcessor::CreatePartBodyEndIndexTotalDensity(Vector2 segmentStart,
                                                                       Vector2 segmentEnd, int index,
                                                                       int total, float density) {
    // CreatePlank shapes the plank from the segment; its clip is made at once and recorded in both
    // lists.
    BodyHandle plank = CreatePlank(segmentStart, segmentEnd, index, total, density);
    PlasticineConstants::ApplyActiveBodiesFilter(plank);
    auto clip = BodyClip::Create<TrampolinePartBodyClip>(Builder(), plank);
    partClips_.push_back(clip);
    made_.push_back(std::move(clip));
    plank.SetAngularDamping(PlankAngularDamping);
    // The first and last plank each add a bump offset by EndRadius in y from the band's end; a
    // band of one plank gets both bumps.
    if (index == 0) {
        CreateEndBump(start_ + Vector2(0.0f, EndRadius));
    }
    if (index == total - 1) {
        CreateEndBump(end_ + Vector2(0.0f, EndRadius));
    }
    return plank;
}

void TrampolineSnotProcessor::CreateEndBump(Vector2 position) const {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(position.X, position.Y);
    BodyHandle bump = Builder().World().CreateBody(def);
    b2CircleShape circle;
    circle.m_radius = EndRadius;
    // The static bump has zero density and gets the same active-bodies filter as the planks.
    FarseerUtil::AddShape(circle, bump, 0.0f, 0.0f);
    PlasticineConstants::ApplyActiveBodiesFilter(bump);
}

JointHandle TrampolineSnotProcessor::JoinBodiesEndBodyStartEndIndexTotal(const BodyHandle& previous,
                                                                         const BodyHandle& part,
                                                                         Vector2 segmentStart,
                                                                         Vector2 /*segmentEnd*/,
                                                                         int /*index*/, int /*total*/) {
    DistanceJointSetup setup;
    // Both anchors are the segment start, the point the two planks share; with rest length 0 the
    // spring pulls those points together.
    setup.Initialize(previous, part, segmentStart, segmentStart);
    setup.Length = 0.0f;
    setup.FrequencyHz = BandJointFrequency;
    setup.DampingRatio = BandJointDampingRatio;
    return Builder().World().CreateDistanceJoint(setup);
}

void TrampolineSnotProcessor::GetLocalPartPositionsTotalStartEnd(int index, int total, Vector2& start,
                                                                 Vector2& end) const {
    // The outputs are offsets from end: start - end is the segment start seen from its end, and
    // end itself is zero. With start (0,0) and end (0.5,0), a middle plank gets start (-0.625,0)
    // and end (0.125,0).
    const Vector2 segment = start - end;
    start = index == 0 ? segment : segment * (1.0f + Overlap);
    end = index == total - 1 ? Vector2(0.0f, 0.0f) : segment * -Overlap;
}

}  // namespace Velvane::Gameplay
