#pragma once

#include "engine/effects/onoff/OnOffEffect.h"

namespace Pelmora2D::Effects {

// An on/off effect whose switches take a duration, in seconds.
class OnOffTimeEffect : public OnOffEffect {
public:
    OnOffTimeEffect(std::shared_ptr<Visual::Node> node, float duration)
        : OnOffEffect(std::move(node)), duration_(duration) {}

    float Duration() const noexcept { return duration_; }
    void SetDuration(float value) noexcept { duration_ = value; }

private:
    float duration_;
};

}  // namespace Pelmora2D::Effects
