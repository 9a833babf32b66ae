#pragma once

#include "gameplay/IVectorPositionProvider.h"

namespace Velvane::Gameplay {

// Something the monster eyes may look at, with its share of their attention: a touch 5, the hero 5,
// the balloon 2, a grabbable tentacle 1.
struct PositionProviderValue {
    // Not owned: the play screen keeps its touch providers, the builder the level objects.
    IVectorPositionProvider* Provider = nullptr;
    float Weight = 0;
};

}  // namespace Velvane::Gameplay
