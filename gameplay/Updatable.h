#pragma once

#include "engine/util/IUpdatable.h"

namespace Velvane::Gameplay {

// The base of the objects the play screen updates once per frame (body clips, the level builder,
// the physics updater); its own update does nothing.
class Updatable : public Pelmora2D::IUpdatable {
public:
    void Update(float /*dt*/) override {}
};

}  // namespace Velvane::Gameplay
