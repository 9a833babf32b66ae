#pragma once

#include <vector>

#include "gameplay/physics/FixtureHandle.h"

namespace Velvane::Gameplay {

// Collects the fixtures a box query of the physics world reports: make one, pass
// CallbackReportFixture as the query's callback, then read Fixtures.
//
//   AABBQuery query;
//   world.QueryAABB(box, [&query](const FixtureHandle& f) { return query.CallbackReportFixture(f); });
class AABBQuery {
public:
    // In the order reported.
    std::vector<FixtureHandle> Fixtures;

    // Keeps the fixture; true, so the query goes on.
    bool CallbackReportFixture(const FixtureHandle& fixture);
};

}  // namespace Velvane::Gameplay
