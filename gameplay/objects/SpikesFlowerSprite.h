#pragma once

#include "content/effects/LongNeckSprite.h"

namespace Velvane::Gameplay {

class SpikesFlowerBodyClip;

// The stem of the hero-eating flower, drawn as a band in the flower's head node: from the eye,
// through the head's origin, to a base 32 pixels (times the scale) on the other side. Points are
// pixels of the head node.
class SpikesFlowerSprite : public Content::Effects::LongNeckSprite {
public:
    SpikesFlowerSprite(SpikesFlowerBodyClip& flower, float scale);

    float Scale() const noexcept { return scale_; }

protected:
    void Initialize() override;
    // Top first: across the eye, across the neck, across the base.
    void GetPairs(std::vector<PointPair>& pairs) override;

private:
    SpikesFlowerBodyClip& flower_;
    float scale_;
    Pelmora2D::Vector2 stemBaseRight_;
    Pelmora2D::Vector2 stemBaseLeft_;
    Pelmora2D::Vector2 neckLeft_;
    Pelmora2D::Vector2 neckRight_;
};

}  // namespace Velvane::Gameplay
