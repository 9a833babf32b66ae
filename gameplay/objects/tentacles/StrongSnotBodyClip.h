#pragma once

#include "gameplay/objects/tentacles/SnotBodyClip.h"

namespace Velvane::Gameplay {

// The strong tentacle: textured and stiff, with little give compared to the plain one. A drag
// pulls its parts along behind the tip; once linked, it reddens as it is stretched and lets go when
// it stays stretched past StretchLimit for OverStretchSeconds, or at once past BreakLength. It never
// drops an airborne hero that it alone holds.
class StrongSnotBodyClip : public SnotBodyClip {
public:
    static constexpr float OverStretchSeconds = 0.6f;
    // The tint's step toward its target per update (0..255).
    static constexpr float TintStep = 20.0f;
    // A dragged part trails its neighbour by at most this many part lengths.
    static constexpr float PartSlack = 1.2f;

    StrongSnotBodyClip(LevelBuilderBase& builder, std::shared_ptr<SnotData> rope, NodePtr clip,
                       std::shared_ptr<Content::Hashtable> config);

    void Update(float dt) override;
    void InitSizes() override;
    std::string BaseEndClipName() const override;
    std::shared_ptr<SnotSprite> CreateClip() override;
    void UpdateDragBodyPosition(const DragTarget& target, float dt) override;

    // Linked to something other than the hero, or to a hero that stands on the ground or is held
    // by another tentacle too.
    bool CanRelease() const;

    float InitialSpan() const noexcept { return initialSpan_; }
    float StretchLimit() const noexcept { return stretchLimit_; }
    float BreakLength() const noexcept { return breakLength_; }
    float Tint() const noexcept { return tint_; }
    float OverStretchTime() const noexcept { return overStretchTime_; }
    // The distance from the first part to the tip (metres).
    float Span() const;

protected:
    void Initialize() override;

private:
    float initialSpan_ = 0;
    float stretchLimit_ = 0;
    float breakLength_ = 0;
    float tint_ = 255;
    float overStretchTime_ = 0;
};

}  // namespace Velvane::Gameplay
