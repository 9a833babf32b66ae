#pragma once

#include "gameplay/level/TypeProcessorBase.h"

namespace Velvane::Gameplay {

// "lightPoint": where the level's light comes from, the item's "position" (metres), given to the
// play screen. Makes nothing.
class LightPointProcessor : public TypeProcessorBase {
public:
    using TypeProcessorBase::TypeProcessorBase;

    PhysicsObject ProcessItem(Content::Hashtable& item) override;
};

}  // namespace Velvane::Gameplay
