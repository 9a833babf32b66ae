#pragma once

#include "gameplay/objects/ropes/SnotProcessor.h"

namespace Velvane::Gameplay {

// "backSnot": the background tentacle's rope, of long parts, all equally heavy.
class BackSnotProcessor : public SnotProcessor {
public:
    using SnotProcessor::SnotProcessor;

    float GetDensityTotal(int index, int total) const override;
};

}  // namespace Velvane::Gameplay
