#pragma once

#include "content/effects/backgrounds/BackgroundBase.h"
#include "engine/util/Vector.h"

namespace Velvane::Content::Effects {

// A background that drifts by the config's "moveOffset" ("x,y", view units): over 60 seconds when
// the level is entered afresh, at once after a restart. Without "moveOffset" it stays.
class MoveBackground : public BackgroundBase {
public:
    // How long the drift of a fresh entry takes, seconds.
    static constexpr float DriftTime = 60;

    MoveBackground(Pelmora2D::Visual::NodePtr view, std::shared_ptr<const Hashtable> config,
                   IPlayScreen* game);

    Pelmora2D::Vector2 MoveOffset() const noexcept { return moveOffset_; }

private:
    Pelmora2D::Vector2 moveOffset_{0, 0};
};

}  // namespace Velvane::Content::Effects
