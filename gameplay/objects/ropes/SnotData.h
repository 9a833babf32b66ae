#pragma once

#include <memory>
#include <vector>

#include "engine/util/EventSender.h"
#include "engine/util/Object.h"
#include "engine/util/Vector.h"
#include "gameplay/objects/ropes/RopeMetricsWithCoords.h"
#include "gameplay/physics/BodyHandle.h"
#include "gameplay/physics/HolderLink.h"
#include "gameplay/physics/IHandleHolder.h"
#include "gameplay/physics/JointHandle.h"
#include "gameplay/physics/RevoluteJointHandle.h"

namespace Velvane::Gameplay {

class BodyClip;
class PhysicsWorld;
class SnotBodyClipBase;

// A built rope: a root circle pinned to the body it hangs from, then a chain of part bodies joined
// one to the next, the last one being the tip. The rope processors make it; the rope clip that
// receives it owns it. Positions are metres.
//
// The rope holds on to its anchor body. When that body is destroyed (its root joint goes with it),
// the rope hangs from the level's ground body instead, at the point where the anchor last held the
// root, and is pinned there again when it was pinned; AnchorReplacedEvent tells the owner.
class SnotData final : public Pelmora2D::Object, private IHandleHolder {
public:
    explicit SnotData(PhysicsWorld& world);
    ~SnotData() override;
    SnotData(const SnotData&) = delete;
    SnotData& operator=(const SnotData&) = delete;

    // The part bodies, root side first; the last is the tip.
    std::vector<BodyHandle>& Parts() noexcept { return parts_; }
    const std::vector<BodyHandle>& Parts() const noexcept { return parts_; }
    // One joint per part, joining it to the body before it (the root for the first part): revolute
    // joints for the strong and bridge kinds, distance joints otherwise.
    std::vector<JointHandle>& Joints() noexcept { return joints_; }
    const std::vector<JointHandle>& Joints() const noexcept { return joints_; }
    // The last part; an InvalidOperationException for a rope without parts.
    const BodyHandle& EndBody() const;

    // The root circle; empty once the trampoline has removed it.
    const BodyHandle& RootBody() const noexcept { return rootBody_; }
    void SetRootBody(BodyHandle body) { rootBody_ = std::move(body); }
    // The joint pinning the root to the anchor; empty while a tentacle has taken it away.
    const RevoluteJointHandle& RootJoint() const noexcept { return rootJoint_; }
    void SetRootJoint(RevoluteJointHandle joint) { rootJoint_ = std::move(joint); }
    // The body the rope hangs from.
    const BodyHandle& AnchorBody() const noexcept { return anchorBody_; }
    void SetAnchorBody(const BodyHandle& body);
    // The root point in the anchor body's own coordinates.
    Pelmora2D::Vector2 LocalAnchor() const noexcept { return localAnchor_; }
    void SetLocalAnchor(Pelmora2D::Vector2 point) noexcept { localAnchor_ = point; }
    // The root point in the world: the anchor's world point of LocalAnchor.
    Pelmora2D::Vector2 AnchorWorldPoint() const noexcept;

    // The rope clip that owns the rope; null until it is made.
    SnotBodyClipBase* Clip() const noexcept { return clip_; }
    void SetClip(SnotBodyClipBase* clip) noexcept { clip_ = clip; }

    const RopeMetricsWithCoords& Metrics() const noexcept { return metrics_; }
    void SetMetrics(const RopeMetricsWithCoords& metrics) noexcept { metrics_ = metrics; }
    // Root-to-tip length at construction time, metres; reference for stretch.
    float InitialLength() const noexcept { return initialLength_; }
    void SetInitialLength(float length) noexcept { initialLength_ = length; }

    // Body clips made for the rope's parts (the trampoline's planks); they live as long as the rope.
    void KeepPartClip(std::shared_ptr<BodyClip> clip) { partClips_.push_back(std::move(clip)); }
    const std::vector<std::shared_ptr<BodyClip>>& PartClips() const noexcept { return partClips_; }

    // Raised when the anchor body was destroyed and the ground body took its place.
    Pelmora2D::Events::EventSender<>& AnchorReplacedEvent() noexcept { return anchorReplaced_; }

private:
    void BodyDestroyed(const BodyHandle& body) override;

    PhysicsWorld& world_;
    std::vector<BodyHandle> parts_;
    std::vector<JointHandle> joints_;
    BodyHandle rootBody_;
    RevoluteJointHandle rootJoint_;
    BodyHandle anchorBody_;
    HolderLink anchorLink_;
    Pelmora2D::Vector2 localAnchor_;
    SnotBodyClipBase* clip_ = nullptr;
    RopeMetricsWithCoords metrics_;
    float initialLength_ = 0;
    std::vector<std::shared_ptr<BodyClip>> partClips_;
    Pelmora2D::Events::EventSender<> anchorReplaced_;
};

}  // namespace Velvane::Gameplay
