#pragma once

#include <array>
#include <memory>
#include <span>

#include "content/effects/ILianaDrawData.h"
#include "engine/effects/easing/CosChanger.h"
#include "engine/visual/Node.h"

namespace Velvane::Content::Effects {
class LianaSprite;
}

namespace Velvane::Screens {

// A vine of a planet through three points whose middle one sways to and fro along a slanted line.
// The points are kept in physics units (a thirtieth of a design unit), as the vine's band reads
// them.
class PlanetLiana : public Pelmora2D::Visual::Node, public Content::Effects::ILianaDrawData {
public:
    // Design units per physics unit.
    static constexpr float PhysicsScale = 30;

    // Three points in design units of the planet.
    PlanetLiana(Pelmora2D::Vector2 first, Pelmora2D::Vector2 middle, Pelmora2D::Vector2 last);
    ~PlanetLiana() override;

    // Halves both ends of the sway.
    void ReduceRange();
    void Update(float dt) override;
    std::span<const Pelmora2D::Vector2> Points() override { return points_; }

    const std::shared_ptr<Content::Effects::LianaSprite>& Strip() const noexcept { return strip_; }
    Pelmora2D::Effects::Easing::CosChanger& Changer() noexcept { return changer_; }
    float SwayAngle() const noexcept { return swayAngle_; }
    Pelmora2D::Vector2 MiddleRest() const noexcept { return middleRest_; }

protected:
    void Initialize() override;

private:
    std::array<Pelmora2D::Vector2, 3> points_;
    Pelmora2D::Effects::Easing::CosChanger changer_;
    std::shared_ptr<Content::Effects::LianaSprite> strip_;
    float swayAngle_ = 0;
    Pelmora2D::Vector2 middleRest_;
};

}  // namespace Velvane::Screens
