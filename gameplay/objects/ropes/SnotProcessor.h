#pragma once

#include <memory>
#include <string>

#include "engine/util/Vector.h"
#include "gameplay/level/JointProcessorBase.h"
#include "gameplay/objects/ropes/RopeMetricsWithCoords.h"
#include "gameplay/physics/BodyHandle.h"
#include "gameplay/physics/JointHandle.h"

namespace Velvane::Gameplay {

class IContactHandler;
class SnotData;

// Builds a rope from a level item ("snot", the grabbable tentacle's rope): a root circle pinned to
// the body under the item's "start", then parts no longer than MaxPartLength laid along the straight
// line to "end", each joined to the one before. The tip lies exactly on "end". The kinds of rope
// derive from it and change the densities, dampings, part shapes and joints through the virtual
// steps below. Units are metres and kilograms per square metre.
//
// Where the rope hangs from: the body the level builder's lookup finds under "start" (a dynamic
// body first, then a kinematic one, then a static one, else the ground body); a ground part or a
// light pickup gives way to the ground body; a prop that carries tentacle roots takes the root
// onto itself (exactly a track block at its root position, any other holder at its body's
// position), while the parts are still laid out from "start".
class SnotProcessor : public JointProcessorBase {
public:
    // Radius of the root and of the round parts: 5 design units.
    static constexpr float PartRadius = 1.0f / 6.0f;
    // However short, a rope has this many parts.
    static constexpr int MinParts = 3;

    SnotProcessor(std::string type, LevelBuilderBase& builder, float maxPartLength);

    // The longest a part may be, metres.
    float MaxPartLength() const noexcept { return maxPartLength_; }
    void SetMaxPartLength(float value) noexcept { maxPartLength_ = value; }

    // The built rope (a SnotData).
    PhysicsObject ProcessItem(Content::Hashtable& item) override;
    // Builds the rope of the item: "start" and "end" are required 2-vectors.
    virtual std::shared_ptr<SnotData> CreateSnot(Content::Hashtable& item);

    // The steps the kinds change, in this order.
    virtual float GetStartDensity() const;
    virtual RopeMetricsWithCoords GetRopeMetricsEndItem(Pelmora2D::Vector2 start, Pelmora2D::Vector2 end,
                                                        const Content::Hashtable& item) const;
    virtual float LinearDamping() const;
    virtual float GetDensityTotal(int index, int total) const;
    // Makes one part for the segment and adds it to the world.
    virtual BodyHandle CreatePartBodyEndIndexTotalDensity(Pelmora2D::Vector2 segmentStart,
                                                          Pelmora2D::Vector2 segmentEnd, int index, int total,
                                                          float density);
    // Creates (in the world) the joint linking this part to the previous one, and returns it.
    virtual JointHandle JoinBodiesEndBodyStartEndIndexTotal(const BodyHandle& previous,
                                                            const BodyHandle& part,
                                                            Pelmora2D::Vector2 segmentStart,
                                                            Pelmora2D::Vector2 segmentEnd, int index,
                                                            int total);

    // Where a rope starting at start hangs from: the anchor body and the root point.
    struct Anchor {
        BodyHandle Body;
        Pelmora2D::Vector2 RootPoint;
    };
    Anchor FindAnchor(Pelmora2D::Vector2 start) const;

protected:
    // The metrics of a rope of the given length laid from start to end.
    RopeMetricsWithCoords MetricsOfLength(float length, int minParts, Pelmora2D::Vector2 start,
                                          Pelmora2D::Vector2 end) const;
    // A dynamic body at the position with one circle of PartRadius of the density and the default
    // friction, made a sensor.
    BodyHandle CreateRoundBody(Pelmora2D::Vector2 position, float density) const;

private:
    float maxPartLength_;
};

}  // namespace Velvane::Gameplay
