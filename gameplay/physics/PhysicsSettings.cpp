/*
 * Keeps the process-wide solver settings in one function-local static that every getter and setter
 * reads and writes. They start at 20 velocity and 20 position iterations with continuous collision
 * off, until Reset copies the config's counts.
 */
#include "gameplay/physics/PhysicsSettings.h"

#include "gameplay/physics/Box2DConfig.h"

namespace Velvane::Gameplay {

namespace {

struct Values {
    int VelocityIterations = 20;
    int PositionIterations = 20;
    bool ContinuousPhysics = false;
};

// The static is built on first use, so the defaults hold before any Reset.
Values& Current() noexcept {
    static Values values;
    return values;
}

}  // namespace

int PhysicsSettings::VelocityIterations() noexcept {
    return Current().VelocityIterations;
}
void PhysicsSettings::SetVelocityIterations(int value) noexcept {
    Current().VelocityIterations = value;
}
int PhysicsSettings::PositionIterations() noexcept {
    return Current().PositionIterations;
}
void PhysicsSettings::SetPositionIterations(int value) noexcept {
    Current().PositionIterations = value;
}
bool PhysicsSettings::ContinuousPhysics() noexcept {
    return Current().ContinuousPhysics;
}
void PhysicsSettings::SetContinuousPhysics(bool value) noexcept {
    Current().ContinuousPhysics = value;
}

void PhysicsSettings::Reset(const Box2DConfig& config) noexcept {
    Current() = Values{config.VelocityIterations, config.PositionIterations, false};
}

}  // namespace Velvane::Gameplay
