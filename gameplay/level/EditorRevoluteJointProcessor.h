#pragma once

#include "gameplay/level/RevoluteJointProcessor.h"

namespace Velvane::Gameplay {

// "editorRevoluteJoint": pins the bodies under the item's "position" together: the dynamic bodies
// there, then the static ones (kinematic bodies are never joined). One body alone is pinned to the
// first static body there, else to the ground body. "rotationLocked" fixes both limits at 0. The
// item gets no clip.
class EditorRevoluteJointProcessor : public RevoluteJointProcessor {
public:
    using RevoluteJointProcessor::RevoluteJointProcessor;

    PhysicsObject ProcessItem(Content::Hashtable& item) override;
};

}  // namespace Velvane::Gameplay
