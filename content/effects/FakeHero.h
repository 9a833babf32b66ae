#pragma once

#include <memory>
#include <string>

#include "content/effects/FakeHeroEye.h"
#include "content/effects/HeroTail.h"
#include "engine/graphics/Color.h"
#include "engine/util/Vector.h"
#include "engine/visual/Node.h"
#include "engine/visual/Sprite.h"

namespace Velvane::Content::Effects {

// The hero as the screens outside a level show it (the level-complete view, the splash): a plain
// node of the hero's body sprites from the "fakeHero" art folder, a still tail and an eye that
// looks at a point and smiles or blinks on request. No physics. Children, back to front: the tail
// (twice its size, held still, pointing as a resting tail does), the shadow, the body, the
// highlight, the eye. Made with Node::Create (the variants' overrides build the children).
class FakeHero : public Pelmora2D::Visual::Node {
public:
    // The distance of a look target at which the eye looks as far as it can, node units.
    static constexpr float FullLookDistance = 200;

    FakeHero() = default;

    // Makes the eye look at point, given in the parent's space: the direction of the point from the
    // hero's centre, and its distance / 200 (at most 1) as the look amount. The hero must be on
    // stage (under a root).
    void SetViewTarget(Pelmora2D::Vector2 point);
    // Direct control of the eye: angle in radians, power clamped into [0, 1]. Unchanged values are
    // not re-applied.
    void SetViewAngle(float angle, float power);

    const std::shared_ptr<HeroTail>& Tail() const noexcept { return tail_; }
    const std::shared_ptr<Pelmora2D::Visual::Sprite>& Shadow() const noexcept { return shadow_; }
    const std::shared_ptr<Pelmora2D::Visual::Sprite>& Background() const noexcept { return background_; }
    const std::shared_ptr<Pelmora2D::Visual::Sprite>& Hotspot() const noexcept { return hotspot_; }
    const std::shared_ptr<FakeHeroEye>& Eye() const noexcept { return eye_; }

    virtual Pelmora2D::Graphics::Color TailColor() const;
    // The art path of one of the hero's sprites: "fakeHero/" + name.
    virtual std::string ProcessName(const std::string& name) const;

protected:
    void Initialize() override;
    virtual std::shared_ptr<FakeHeroEye> CreateEye();

private:
    std::shared_ptr<Pelmora2D::Visual::Sprite> MakeSprite(const std::string& name) const;

    std::shared_ptr<HeroTail> tail_;
    std::shared_ptr<Pelmora2D::Visual::Sprite> shadow_;
    std::shared_ptr<Pelmora2D::Visual::Sprite> background_;
    std::shared_ptr<Pelmora2D::Visual::Sprite> hotspot_;
    std::shared_ptr<FakeHeroEye> eye_;
};

}  // namespace Velvane::Content::Effects
