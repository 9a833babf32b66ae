/*
 * Builds the band's two edge points per pair from the rope's part bodies on each build: positions
 * go to design units, then AddPair offsets each centre point by half its width across its
 * direction. Offsets are kept per pair index from one build to the next.
 */
#include "gameplay/objects/strips/SnotSprite.h"

#include "gameplay/objects/ropes/SnotData.h"
#include "gameplay/objects/tentacles/SnotBodyClipBase.h"
#include "gameplay/physics/Box2DConfig.h"

namespace Velvane::Gameplay {

using Pelmora2D::Vector2;

SnotSprite::SnotSprite(SnotBodyClipBase& owner, float startWidth, float neckWidth, float endWidth)
    : owner_(&owner),
      data_(owner.SnotPtr()),
      startWidth_(startWidth),
      neckWidth_(neckWidth),
      endWidth_(endWidth) {}

void SnotSprite::GetPairs(std::vector<PointPair>& pairs) {
    const std::vector<BodyHandle>& bodies = data_->Parts();
    if (owner_ == nullptr || bodies.size() < 2) {
        return;
    }
    parts_.clear();
    for (const BodyHandle& body : bodies) {
        parts_.push_back(Box2DConfig::ToDesignUnits(body.Position()));
    }
    const std::size_t k = parts_.size();
    const float neck = Box2DConfig::ToDesignUnits(neckWidth_);
    const Vector2 start = Box2DConfig::ToDesignUnits(owner_->StartPosition());
    // Root pair sits at the owner's start, points at the first part and uses the start width.
    AddPair(pairs, start, parts_[0] - start, Box2DConfig::ToDesignUnits(startWidth_));
    for (std::size_t i = 0; i + 1 < k; ++i) {
        const Vector2 behind = i == 0 ? start : parts_[i];
        AddPair(pairs, parts_[i], parts_[i + 1] - behind, neck);
        // Midpoints come only between non-tip parts: for k = 3 the pairs are root, part 0, mid
        // 0–1, part 1, tip, five in all.
        if (i + 2 < k) {
            AddPair(pairs, (parts_[i] + parts_[i + 1]) / 2.0f, parts_[i + 1] - parts_[i], neck);
        }
    }
    const Vector2 end = Box2DConfig::ToDesignUnits(owner_->EndPosition());
    // Tip direction runs from the second-last part, since the last part gets no pair of its own.
    AddPair(pairs, end, end - parts_[k - 2], Box2DConfig::ToDesignUnits(endWidth_));
}

void SnotSprite::AddPair(std::vector<PointPair>& pairs, Vector2 at, Vector2 direction, float width) {
    const std::size_t index = pairs.size();
    if (offsets_.size() <= index) {
        offsets_.resize(index + 1, Vector2(0.0f, 0.0f));
    }
    const float length = direction.Length();
    // A zero-length direction leaves the stored offset untouched, so the pair reuses the last
    // build's.
    if (length > 0.0f) {
        // (-dy, dx) / |d| x width / 2, as the band's ortho points take it.
        offsets_[index] = Vector2(-direction.Y, direction.X).Normalized() * (width / 2.0f);
    }
    pairs.push_back({at + offsets_[index], at - offsets_[index]});
}

}  // namespace Velvane::Gameplay
