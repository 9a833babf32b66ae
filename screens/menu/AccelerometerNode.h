#pragma once

#include "engine/util/Vector.h"
#include "engine/visual/Node.h"

namespace Velvane::Screens {

// A node that keeps a smoothed tilt offset for parallax. The desktop has no tilt sensor: the
// acceleration is always (0, 0), so the offset is (0, Limits.Y) from the first update on.
class AccelerometerNode : public Pelmora2D::Visual::Node {
public:
    // The share of the remaining distance the offset moves toward its target per update.
    static constexpr float Smoothing = 0.015f;

    // Moves the offset toward the target of the acceleration; the first call takes the target.
    void UpdateOffset(Pelmora2D::Vector2 acceleration);
    void Update(float dt) override;

    Pelmora2D::Vector2 Offset() const noexcept { return offset_; }
    Pelmora2D::Vector2 Limits() const noexcept { return limits_; }
    // The next update takes its target at once again.
    void ResetOffset() noexcept { initialized_ = false; }

private:
    bool initialized_ = false;
    Pelmora2D::Vector2 offset_;
    Pelmora2D::Vector2 limits_{0.14279968f, 80.0f};
};

}  // namespace Velvane::Screens
