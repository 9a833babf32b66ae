#pragma once

#include <memory>
#include <vector>

#include "content/effects/LongNeckSprite.h"
#include "engine/util/Vector.h"

namespace Velvane::Gameplay {

class SnotBodyClipBase;
class SnotData;

// Tentacle strip following the rope's part bodies. Widths (metres; drawing is in design units):
// StartWidth at the root, NeckWidth mid-rope, EndWidth at the tip. Pair count for k parts is
// 2k - 1: root, then for each non-tip part itself plus the midpoint to its successor, and finally
// the owner's end position as tip (the link point when linked).
//
// A pair whose direction vanishes (two points of the rope on one spot) keeps its offset of the
// frame before, so the band never gets undefined points.
class SnotSprite : public Content::Effects::LongNeckSprite {
public:
    SnotSprite(SnotBodyClipBase& owner, float startWidth, float neckWidth, float endWidth);

    // The rope clip, or null once it has gone (the band then keeps its last shape).
    SnotBodyClipBase* Owner() const noexcept { return owner_; }
    void DetachOwner() noexcept { owner_ = nullptr; }
    SnotData& Data() const noexcept { return *data_; }

    float StartWidth() const noexcept { return startWidth_; }
    float NeckWidth() const noexcept { return neckWidth_; }
    float EndWidth() const noexcept { return endWidth_; }

protected:
    void GetPairs(std::vector<PointPair>& pairs) override;

private:
    void AddPair(std::vector<PointPair>& pairs, Pelmora2D::Vector2 at, Pelmora2D::Vector2 direction,
                 float width);

    SnotBodyClipBase* owner_;
    std::shared_ptr<SnotData> data_;
    float startWidth_;
    float neckWidth_;
    float endWidth_;
    // Design units, one a pair, from the last build.
    std::vector<Pelmora2D::Vector2> parts_;
    std::vector<Pelmora2D::Vector2> offsets_;
};

}  // namespace Velvane::Gameplay
