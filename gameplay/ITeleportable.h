#pragma once

namespace Velvane::Gameplay {

// A body that portals move (the hero, the balloon).
class ITeleportable {
public:
    virtual ~ITeleportable() = default;

    virtual void SetSnotEnabled(bool enabled) = 0;
    // Scales the view to scale over time seconds.
    virtual void SetScaleTime(float scale, float time) = 0;
    virtual void AfterTeleport() = 0;
    // Moves the view to the body at once.
    virtual void ForceClipPosition() = 0;
};

}  // namespace Velvane::Gameplay
