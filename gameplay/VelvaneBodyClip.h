#pragma once

#include "gameplay/BodyClip.h"

namespace Velvane::Gameplay {

class VelvaneLevelBuilder;
class VelvaneGame;

// The body clip of the game's own level objects: its builder is the game's level builder and its
// play screen the game's, through which objects find each other.
class VelvaneBodyClip : public BodyClip {
public:
    // An InvalidCastException when the builder is not a VelvaneLevelBuilder.
    VelvaneBodyClip(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                    std::shared_ptr<Content::Hashtable> config);

    VelvaneLevelBuilder& LevelBuilder() const noexcept { return levelBuilder_; }
    VelvaneGame& Game() const noexcept { return game_; }

    // The eleventh slot: how far the point (metres) is from the object, for the touch routing.
    virtual float TouchDistance(Pelmora2D::Vector2 point);

private:
    VelvaneLevelBuilder& levelBuilder_;
    VelvaneGame& game_;
};

}  // namespace Velvane::Gameplay
