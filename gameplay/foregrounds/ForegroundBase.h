#pragma once

#include "gameplay/BodyClip.h"

namespace Velvane::Gameplay {

class VelvaneLevelBuilder;

// A decoration in front of the level: a body clip without a body, whose view stays where the
// builder put it. It joins the play screen's per-frame updated items when made.
class ForegroundBase : public BodyClip {
public:
    ForegroundBase(VelvaneLevelBuilder& builder, NodePtr clip, std::shared_ptr<Content::Hashtable> config);

    // Nothing: there is no body to follow.
    void Update(float /*dt*/) override {}

    VelvaneLevelBuilder& LevelBuilder() const noexcept { return levelBuilder_; }

private:
    VelvaneLevelBuilder& levelBuilder_;
};

}  // namespace Velvane::Gameplay
