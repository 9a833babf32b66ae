#pragma once

#include "gameplay/objects/springs/DynamicSpringBodyClip.h"

namespace Velvane::Gameplay {

class DragableBodyClip;

// A spring that rides a draggable block: at its first update it takes the nearest block around it
// as its support, turns kinematic and from then on keeps its offset to the block. Without a block
// in reach it stays where the level put it.
class MovableSpringBodyClip : public DynamicSpringBodyClip {
public:
    // Half the side of the square searched for a block, metres.
    static constexpr float SupportSearchHalfSide = 3.3333333f;

    using DynamicSpringBodyClip::DynamicSpringBodyClip;

    void Update(float dt) override;

    DragableBodyClip* Support() const noexcept { return support_; }
    Pelmora2D::Vector2 SupportOffset() const noexcept { return supportOffset_; }

protected:
    void CreateShadow() override {}
    void BodyDestroyed(const BodyHandle& body) override;

private:
    DragableBodyClip* support_ = nullptr;
    BodyHandle supportBody_;
    HolderLink supportLink_;
    bool searched_ = false;
    Pelmora2D::Vector2 supportOffset_;
    Pelmora2D::Vector2 supportPosition_;
};

}  // namespace Velvane::Gameplay
