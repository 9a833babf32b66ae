#pragma once

#include "gameplay/level/TypeProcessorBase.h"

namespace Velvane::Gameplay {

// "plasticine": the ground's outline, the item's "points" (metres), for the ground's body clip to
// build its parts from.
class PlasticineProcessor : public TypeProcessorBase {
public:
    using TypeProcessorBase::TypeProcessorBase;

    PhysicsObject ProcessItem(Content::Hashtable& item) override;
};

}  // namespace Velvane::Gameplay
