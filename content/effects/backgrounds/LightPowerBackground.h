#pragma once

#include "content/effects/backgrounds/BackgroundBase.h"

namespace Velvane::Content::Effects {

// Background tinted by the level's light: all four channels = (light power + 0.3) / 1.3, so it
// never goes fully dark (floor ~0.23 at power 0, 1.0 at power 1).
class LightPowerBackground : public BackgroundBase {
public:
    using BackgroundBase::BackgroundBase;

    void Update(float dt) override;
};

}  // namespace Velvane::Content::Effects
