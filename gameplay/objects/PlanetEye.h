#pragma once

#include "gameplay/IVectorPositionProvider.h"
#include "gameplay/objects/BackSnotEye.h"

namespace Velvane::Gameplay {

// The eye of a chapter planet in the menu, made without a play screen at (0, 0): it looks at a
// point of its own, which every 3 to 15 s jumps to a new place on a line through the origin (up to
// 10 units either side, the line turned -60 to -30 degrees) and then drifts back along that line at
// up to 2 units a second. Its eyeball steps 0.25 units per update whatever the owner sets.
class PlanetEye : public BackSnotEye, public IVectorPositionProvider {
public:
    using BackSnotEye::BackSnotEye;

    // "McPlanetEyeBlink" and "McPlanetEyeBlinkOneTime".
    static std::span<const EyeAnimation> PlanetAnimations();
    std::span<const EyeAnimation> Animations() const override { return PlanetAnimations(); }
    float ViewRadius() const override { return 25; }
    float EyeStep() const override { return 0.25f; }

    // The monster eye's change, then a new look point and drift; the eye looks at itself.
    void ChangePositionProvider() override;
    // The next random animation 3 to 10 s from now, whether or not there are animations.
    void ScheduleAnimation() override;
    // The background tentacle eye's update, then the look point drifts.
    void Update(float dt) override;

    // The look point.
    Pelmora2D::Vector2 PositionVec() const override { return lookPoint_; }
    // Units per second.
    Pelmora2D::Vector2 LookVelocity() const noexcept { return lookVelocity_; }

protected:
    // The sprites "planets/McPlanetEye" and "planets/McPlanet1EyeBall", the eyeball scaled 1.15.
    void CreateDefaultView() override;

private:
    Pelmora2D::Vector2 lookPoint_;
    Pelmora2D::Vector2 lookVelocity_;
};

}  // namespace Velvane::Gameplay
