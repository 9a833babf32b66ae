#pragma once

#include "gameplay/level/TypeProcessorBase.h"

namespace Velvane::Gameplay {

// "foreground": decoration in front of the level (layer 12 unless the item says "z"). Without a
// "clipType" the item gets its clip and no body clip.
class ForegroundProcessor : public TypeProcessorBase {
public:
    using TypeProcessorBase::TypeProcessorBase;

    PhysicsObject ProcessItem(Content::Hashtable& item) override;
};

}  // namespace Velvane::Gameplay
