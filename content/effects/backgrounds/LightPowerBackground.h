#pragma once

#include "content/effects/backgrounds/BackgroundBase.h"

namespace Velvane::Content::Effects {

// A background lit by the level's light: its colour is white times (light power + 0.3) / 1.3, every
// channel and alpha alike, from about 23% of white in darkness to full white.
class LightPowerBackground : public BackgroundBase {
public:
    using BackgroundBase::BackgroundBase;

    void Update(float dt) override;
};

}  // namespace Velvane::Content::Effects
