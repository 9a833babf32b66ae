/*
 * Turns a level item into a rope. CreateSnot reads "start" and "end" and asks the virtual steps
 * for metrics, densities, damping, part bodies and joints in a fixed order. It then fills a new
 * SnotData with the parts, their joints, the root circle and the root's pin to the anchor.
 * FindAnchor picks the anchor body and root point before any body is made. The base kind lays
 * round sensor parts at each segment end and links them with soft distance joints, and the derived
 * kinds replace single steps while reusing MetricsOfLength and CreateRoundBody.
 */
#include "gameplay/objects/ropes/SnotProcessor.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>

#include <typeinfo>

#include "content/level/Hashtable.h"
#include "gameplay/ISnotHolder.h"
#include "gameplay/ground/PlasticineConstants.h"
#include "gameplay/ground/PlasticinePartBodyClip.h"
#include "gameplay/level/ItemValues.h"
#include "gameplay/level/LevelBuilderBase.h"
#include "gameplay/objects/DragableBodyClip.h"
#include "gameplay/objects/EnergyBodyClip.h"
#include "gameplay/objects/ropes/SnotData.h"
#include "gameplay/physics/FarseerUtil.h"
#include "gameplay/physics/RopeUtil.h"

namespace Velvane::Gameplay {

using Pelmora2D::Vector2;

namespace {

// Density of the root (through GetStartDensity) and of every part except the tip.
constexpr float SnotDensity = 0.13f;
// The tip is denser than the other parts: with 3 parts, index 2 gets 0.221 while indices 0 and 1
// get 0.13.
constexpr float SnotTipDensity = 0.221f;
constexpr float SnotLinearDamping = 1.0f;
// Frequency in hertz and damping ratio of the distance joints between neighbouring parts.
constexpr float SnotJointFrequency = 5.0f;
constexpr float SnotJointDampingRatio = 0.1f;

// Ropes never hang from a light pickup (or a ground part): the player collects pickups and drags the
// ground, while a rope stays where the level put it, so it hangs from the ground body instead.
bool AnchorsOnGround(const IContactHandler* clip) {
    // dynamic_cast checks the clip's actual type, so kinds derived from either clip count too, and
    // a null clip gives false.
    return dynamic_cast<const EnergyBodyClip*>(clip) != nullptr ||
           dynamic_cast<const PlasticinePartBodyClip*>(clip) != nullptr;
}

}  // namespace

SnotProcessor::SnotProcessor(std::string type, LevelBuilderBase& builder, float maxPartLength)
    : JointProcessorBase(std::move(type), builder), maxPartLength_(maxPartLength) {}

PhysicsObject SnotProcessor::ProcessItem(Content::Hashtable& item) {
    // The shared SnotData is upcast to an Object pointer and keeps the same shared ownership.
    return PhysicsObject(std::shared_ptr<Pelmora2D::Object>(CreateSnot(item)));
}

std::shared_ptr<SnotData> SnotProcessor::CreateSnot(Content::Hashtable& item) {
    const Vector2 start = ItemValues::GetVector(item, "start");
    const Vector2 end = ItemValues::GetVector(item, "end");
    const RopeMetricsWithCoords metrics = GetRopeMetricsEndItem(start, end, item);
    // The parts are charged to the builder before any body is made, using the metrics' count.
    Builder().SpendParts(metrics.PartCount, "The " + ItemValues::ItemName(item));
    const Anchor anchor = FindAnchor(start);
    PhysicsWorld& world = Builder().World();

    // The root sits on the anchor's root point, which for a holder prop may differ from "start"
    // even though the parts are still laid from "start".
    BodyHandle root = CreateRoundBody(anchor.RootPoint, GetStartDensity());
    PlasticineConstants::ApplyActiveBodiesFilter(root);
    RevoluteJointSetup pin;
    // The pin is placed at the root point in world space, so the root and the anchor keep their
    // present relative place.
    pin.Initialize(anchor.Body, root, anchor.RootPoint);
    pin.CollideConnected = false;
    RevoluteJointHandle rootJoint = world.CreateRevoluteJoint(pin);

    // Because previous starts at the root, joint 0 links the root to part 0 and each later joint
    // links a part to the one before it.
    auto snot = std::make_shared<SnotData>(world);
    BodyHandle previous = root;
    for (int i = 0; i < metrics.PartCount; ++i) {
        const Vector2 segmentStart = metrics.SegmentStart(i);
        const Vector2 segmentEnd = metrics.SegmentEnd(i);
        // For each part the kind is asked, in this order, for the density, the body, the damping
        // and the joint; index and total let a kind treat the first or last part differently.
        const float density = GetDensityTotal(i, metrics.PartCount);
        BodyHandle part =
            CreatePartBodyEndIndexTotalDensity(segmentStart, segmentEnd, i, metrics.PartCount, density);
        part.SetLinearDamping(LinearDamping());
        JointHandle joint = JoinBodiesEndBodyStartEndIndexTotal(previous, part, segmentStart, segmentEnd, i,
                                                                metrics.PartCount);
        // Parts and joints are pushed together, so Joints()[i] always links Parts()[i] to the body
        // before it.
        snot->Parts().push_back(part);
        snot->Joints().push_back(joint);
        previous = part;
    }
    snot->SetRootBody(root);
    snot->SetRootJoint(rootJoint);
    snot->SetAnchorBody(anchor.Body);
    // The root point is stored in the anchor's own coordinates, so AnchorWorldPoint follows the
    // anchor when it moves or turns.
    snot->SetLocalAnchor(anchor.Body.GetLocalPoint(anchor.RootPoint));
    snot->SetMetrics(metrics);
    // This is measured between the root and tip centres as built, not as the item's start-to-end
    // distance; the two differ when a holder has moved the root off "start".
    snot->SetInitialLength(Vector2::Distance(root.Position(), snot->EndBody().Position()));
    return snot;
}

SnotProcessor::Anchor SnotProcessor::FindAnchor(Vector2 start) const {
    // By default the anchor is the body found under "start", with the root point left on "start".
    Anchor anchor{GetBodyByWorldReq(start), start};
    const IContactHandler* clip = anchor.Body.UserData();
    if (AnchorsOnGround(clip)) {
        // Only the body is swapped here; the root point stays on "start", now held by the ground
        // body.
        anchor.Body = Builder().GroundBody();
        return anchor;
    }
    // A body that is neither a pickup, a ground part nor a holder keeps the found body and "start"
    // unchanged.
    if (dynamic_cast<const ISnotHolder*>(clip) != nullptr) {
        // Only the track block itself has a root position of its own; the round block (a kind of
        // track block) and the other holders take their centre.
        if (typeid(*clip) == typeid(DragableBodyClip)) {
            // typeid matches the exact dynamic type only, which is what keeps derived track blocks
            // out of this branch.
            anchor.RootPoint = static_cast<const DragableBodyClip*>(clip)->SnotPosition();
        } else {
            anchor.RootPoint = anchor.Body.Position();
        }
    }
    return anchor;
}

float SnotProcessor::GetStartDensity() const {
    return SnotDensity;
}

RopeMetricsWithCoords SnotProcessor::GetRopeMetricsEndItem(Vector2 start, Vector2 end,
                                                           const Content::Hashtable& /*item*/) const {
    // The length is the straight start-to-end distance and the item is not read here; kinds may
    // add to the length.
    return MetricsOfLength(Vector2::Distance(start, end), MinParts, start, end);
}

RopeMetricsWithCoords SnotProcessor::MetricsOfLength(float length, int minParts, Vector2 start,
                                                     Vector2 end) const {
    RopeMetricsWithCoords metrics;
    // Assigning through the RopeMetrics base fills only the fields RopeUtil computes, part count
    // among them; Start and Step are set afterwards.
    static_cast<RopeMetrics&>(metrics) =
        RopeUtil::GetRopeMetricsByLengthMaxPartSizeMinParts(length, maxPartLength_, minParts);
    metrics.Start = start;
    // Step divides the straight line evenly by the part count: from (0,0) to (3,0) with 4 parts it
    // is (0.75,0), whatever length the metrics were computed for.
    metrics.Step = (end - start) / static_cast<float>(metrics.PartCount);
    return metrics;
}

float SnotProcessor::LinearDamping() const {
    return SnotLinearDamping;
}

float SnotProcessor::GetDensityTotal(int index, int total) const {
    // Index total - 1 is the tip; every other index gets the plain density.
    return index == total - 1 ? SnotTipDensity : SnotDensity;
}

BodyHandle SnotProcessor::CreatePartBodyEndIndexTotalDensity(Vector2 /*segmentStart*/, Vector2 segmentEnd,
                                                             int /*index*/, int /*total*/, float density) {
    // The round part is centred on its segment end, so the last part's centre lies on "end".
    return CreateRoundBody(segmentEnd, density);
}

JointHandle SnotProcessor::JoinBodiesEndBodyStartEndIndexTotal(const BodyHandle& previous,
                                                               const BodyHandle& part,
                                                               Vector2 /*segmentStart*/,
                                                               Vector2 /*segmentEnd*/, int /*index*/,
                                                               int /*total*/) {
    // Links previous (the root when index is 0) to the new part with a soft distance joint using
    // the constants above.
    return FarseerUtil::CreateDistanceJoint(Builder().World(), previous, part, SnotJointFrequency,
                                            SnotJointDampingRatio, false);
}

BodyHandle SnotProcessor::CreateRoundBody(Vector2 position, float density) const {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(position.X, position.Y);
    def.angle = 0;
    BodyHandle body = Builder().World().CreateBody(def);
    b2CircleShape circle;
    circle.m_radius = PartRadius;
    FarseerUtil::AddShape(circle, body, density, density);
    // A sensor reports overlaps but takes no collision response, so the root and the round parts
    // never push against other bodies.
    FarseerUtil::SetSensor(body, true);
    return body;
}

}  // namespace Velvane::Gameplay
