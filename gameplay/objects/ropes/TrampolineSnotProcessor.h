#pragma once

#include <memory>
#include <vector>

#include "gameplay/objects/ropes/BridgeSnotProcessor.h"

namespace Velvane::Gameplay {

class TrampolinePartBodyClip;

// "trampoline": an elastic band of an odd number of overlapping planks stretched between "start"
// and "end", both pinned to the ground body. The planks are joined by stiff, fully damped springs of
// rest length 0 at their shared points; each carries a plank clip; the rope's root is removed once
// the band is built. A small static bump sits under each end.
class TrampolineSnotProcessor : public BridgeSnotProcessor {
public:
    static constexpr float PartMaxLength = 0.6666667f;
    // Radius of the bumps under the band's ends: 5 design units.
    static const float EndRadius;

    explicit TrampolineSnotProcessor(LevelBuilderBase& builder);

    // The plank clips made for the last band built (cleared at the start of every build); the band's
    // rope owns them.
    const std::vector<std::weak_ptr<TrampolinePartBodyClip>>& PartClips() const noexcept {
        return partClips_;
    }

    std::shared_ptr<SnotData> CreateSnot(Content::Hashtable& item) override;
    // Always an odd number of parts: an even count becomes the next odd one.
    RopeMetricsWithCoords GetRopeMetricsEndItem(Pelmora2D::Vector2 start, Pelmora2D::Vector2 end,
                                                const Content::Hashtable& item) const override;
    float GetDensityTotal(int index, int total) const override;
    BodyHandle CreatePartBodyEndIndexTotalDensity(Pelmora2D::Vector2 segmentStart,
                                                  Pelmora2D::Vector2 segmentEnd, int index, int total,
                                                  float density) override;
    // A spring of rest length 0 holding both planks at the segment start.
    JointHandle JoinBodiesEndBodyStartEndIndexTotal(const BodyHandle& previous, const BodyHandle& part,
                                                    Pelmora2D::Vector2 segmentStart,
                                                    Pelmora2D::Vector2 segmentEnd, int index,
                                                    int total) override;
    // The planks overlap by a quarter of a part on each side: every plank but the first begins a
    // quarter part early, every plank but the last ends a quarter part late; the first begins on
    // "start", the last ends on "end".
    void GetLocalPartPositionsTotalStartEnd(int index, int total, Pelmora2D::Vector2& start,
                                            Pelmora2D::Vector2& end) const override;

private:
    void CreateEndBump(Pelmora2D::Vector2 position) const;

    std::vector<std::shared_ptr<TrampolinePartBodyClip>> made_;
    std::vector<std::weak_ptr<TrampolinePartBodyClip>> partClips_;
    // The item's ends while a band is built.
    Pelmora2D::Vector2 start_;
    Pelmora2D::Vector2 end_;
};

}  // namespace Velvane::Gameplay
