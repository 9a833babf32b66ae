#pragma once

#include "content/effects/particles/SnowFall.h"

namespace Velvane::Content::Effects {

// The snow of the white look: smaller flakes of "common/McSnowParticle" with the fall's depth.
class WhiteSnow : public SnowFall {
public:
    WhiteSnow();

    void InitParams() override;
};

}  // namespace Velvane::Content::Effects
