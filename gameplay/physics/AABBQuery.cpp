/*
 * Appends each reported fixture and returns true so the query continues.
 */
#include "gameplay/physics/AABBQuery.h"

namespace Velvane::Gameplay {

bool AABBQuery::CallbackReportFixture(const FixtureHandle& fixture) {
    Fixtures.push_back(fixture);
    return true;
}

}  // namespace Velvane::Gameplay
