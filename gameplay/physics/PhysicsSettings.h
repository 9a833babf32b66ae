#pragma once

namespace Velvane::Gameplay {

class Box2DConfig;

// The physics engine's process-wide settings: the solver's iteration counts and the continuous
// collision switch. Every world reads them at each of its steps. A new level builder resets them from
// the config; the builder of one chapter sets its own values every frame. Main thread only.
class PhysicsSettings {
public:
    PhysicsSettings() = delete;

    static int VelocityIterations() noexcept;
    static void SetVelocityIterations(int value) noexcept;
    static int PositionIterations() noexcept;
    static void SetPositionIterations(int value) noexcept;
    static bool ContinuousPhysics() noexcept;
    static void SetContinuousPhysics(bool value) noexcept;

    // The config's iteration counts, continuous collision off.
    static void Reset(const Box2DConfig& config) noexcept;
};

}  // namespace Velvane::Gameplay
