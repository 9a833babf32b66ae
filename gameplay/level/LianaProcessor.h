#pragma once

#include "gameplay/level/JointProcessorBase.h"

namespace Velvane::Gameplay {

// "liana": vines are not built from level files. The item counts as processed and yields nothing:
// no physics, no clip, no body clip.
class LianaProcessor : public JointProcessorBase {
public:
    using JointProcessorBase::JointProcessorBase;

    PhysicsObject ProcessItem(Content::Hashtable& /*item*/) override { return {}; }
};

}  // namespace Velvane::Gameplay
