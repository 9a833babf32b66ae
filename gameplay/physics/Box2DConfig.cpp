/*
 * Builds the shared default configuration once, on first call, then returns it.
 */
#include "gameplay/physics/Box2DConfig.h"

namespace Velvane::Gameplay {

const Box2DConfig& Box2DConfig::DefaultConfig() {
    static const Box2DConfig config;
    return config;
}

}  // namespace Velvane::Gameplay
