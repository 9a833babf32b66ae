#pragma once

#include "gameplay/hints/FadeHint.h"

namespace Velvane::Gameplay {

// Points at a light pickup: timed, and sent away once the pickup is collected. Without a pickup
// near it the hint stays away.
class LightsHint : public FadeHint {
public:
    LightsHint(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
               std::shared_ptr<Content::Hashtable> config);

    void Restart() override;
    bool HasToHide() const override { return false; }

    void OnEnergyCollected();

    bool Bound() const noexcept { return bound_; }

private:
    bool bound_ = false;
};

}  // namespace Velvane::Gameplay
