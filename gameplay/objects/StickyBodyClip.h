#pragma once

#include "gameplay/VelvaneBodyClip.h"
#include "gameplay/physics/HolderLink.h"
#include "gameplay/physics/IHandleHolder.h"

namespace Velvane::Gameplay {

// A body glued to the body nearest to it (the roses build on it). Its body is kinematic (the
// body-clip factory makes it so). At the first update with time passing it looks for the body
// nearest to its circle's centre within a box of 50 by 50 pixels and from then on keeps its offset to
// that body every frame, at its own angle; without a neighbour it keeps to the level's ground body,
// that is, it stays where it is. When the followed body is destroyed, it stays at the body's last
// place.
class StickyBodyClip : public VelvaneBodyClip, private IHandleHolder {
public:
    StickyBodyClip(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                   std::shared_ptr<Content::Hashtable> config);

    void Update(float dt) override;
    // Chooses the followed body and the offset to it, puts the view at layer -1 of the level layer
    // and keeps the body awake.
    void Join();

    bool Joined() const noexcept { return joined_; }
    const BodyHandle& FollowedBody() const noexcept { return followed_; }
    // Own position minus the followed body's, metres.
    Pelmora2D::Vector2 Offset() const noexcept { return offset_; }

    // The side of the square searched for a body to follow, metres.
    static constexpr float SearchSize = 1.6666666f;
    static constexpr int ViewLayer = -1;

private:
    void BodyDestroyed(const BodyHandle& body) override;
    void Follow(BodyHandle body);
    // Where the search starts: the world centre of the body's first circle, else its position.
    Pelmora2D::Vector2 SearchCentre() const;

    bool joined_ = false;
    BodyHandle followed_;
    HolderLink followedLink_;
    Pelmora2D::Vector2 offset_;
};

}  // namespace Velvane::Gameplay
