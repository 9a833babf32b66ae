#pragma once

#include <memory>

#include "engine/util/EventSender.h"
#include "engine/util/Vector.h"
#include "gameplay/VelvaneBodyClip.h"

namespace Pelmora2D::Visual {
class Node;
}

namespace Velvane::Gameplay {

// An anchor point a movable tentacle's root may be moved onto: a small static sensor circle with a
// sprite that dims while the tentacle on it holds something. Level items of class "SnotPoint" make
// one in place of their own body, and every movable tentacle makes one at its starting root. The
// play screen lists every point (SnotPoints) from its creation until it goes.
class SnotPoint : public VelvaneBodyClip {
public:
    // Radius of the sensor circle (20 level pixels), metres.
    static constexpr float Radius = 20.0f / 30.0f;
    static constexpr int SpriteLayer = 3;
    static constexpr float DimOpacity = 0.2f;
    static constexpr float OpacityStep = 0.05f;

    // A level item's point: its own body is removed and the point's body made where it was.
    SnotPoint(LevelBuilderBase& builder, BodyHandle body, NodePtr clip, std::shared_ptr<Content::Hashtable> config);
    ~SnotPoint() override;

    // A point at the position (metres), without item, already occupied: a movable root's home.
    static std::shared_ptr<SnotPoint> MakeOccupied(LevelBuilderBase& builder, Pelmora2D::Vector2 position);

    void Update(float dt) override;

    Pelmora2D::Events::EventSender<>& FreedEvent() noexcept { return freedEvent_; }
    bool Bright() const noexcept { return bright_; }
    void SetBright(bool value) noexcept { bright_ = value; }
    bool Occupied() const noexcept { return occupied_; }
    void SetOccupied(bool value) noexcept { occupied_ = value; }
    // Occupied is cleared and FreedEvent raised.
    void Free();
    const NodePtr& Sprite() const noexcept { return sprite_; }

protected:
    void Initialize() override;

private:
    // The sensor body at the position, the registration with the play screen and the sprite.
    void Create(Pelmora2D::Vector2 position);

    Pelmora2D::Events::EventSender<> freedEvent_;
    NodePtr sprite_;
    bool bright_ = true;
    bool occupied_ = false;
    std::weak_ptr<Pelmora2D::Visual::Node> gameLife_;
};

}  // namespace Velvane::Gameplay
