#pragma once

#include "gameplay/objects/springs/SpringBodyClip.h"

namespace Velvane::Gameplay {

// A spring whose body may move or turn: what it holds moves and turns with it, and its smoke source
// follows. A base of the movable, joinable and rotatable springs only; the factory makes none.
class DynamicSpringBodyClip : public SpringBodyClip {
public:
    using SpringBodyClip::SpringBodyClip;

    void Update(float dt) override;
    void SetSticked(ILaunchable* clip) override;

    // The body moved or turned since the last recorded transform.
    bool TransformChanged() const;

protected:
    // Draws none.
    void CreateShadow() override {}
    void UpdateSticked() override;
    // Records the held body's place against the spring's current transform.
    void RefreshPositions();

private:
    float lastAngle_ = 0;
    float stickedAngle_ = 0;
    Pelmora2D::Vector2 stickedBodyLocal_;
    Pelmora2D::Vector2 stickedWorldPosition_;
    Pelmora2D::Vector2 lastPosition_;
};

}  // namespace Velvane::Gameplay
