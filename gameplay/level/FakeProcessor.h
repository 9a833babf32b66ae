#pragma once

#include "gameplay/level/TypeProcessorBase.h"

namespace Velvane::Gameplay {

// "hint": no physics; the item's clip and body clip (a tutorial hint) come from its config.
class FakeProcessor : public TypeProcessorBase {
public:
    using TypeProcessorBase::TypeProcessorBase;

    PhysicsObject ProcessItem(Content::Hashtable& /*item*/) override { return PhysicsObject::MakeMarker(); }
};

}  // namespace Velvane::Gameplay
