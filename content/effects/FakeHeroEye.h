#pragma once

#include <span>

#include "content/effects/RandomAnimationEye.h"

namespace Velvane::Content::Effects {

// The eye of the hero drawn outside a level: it plays nothing by itself, only a smile or a blink on
// request; its eyeball (cut to the eye's shape) moves 2 units per update up to 12 from the centre,
// and the eye follows the eyeball by half. Updated by its parent, unlike other random eyes.
class FakeHeroEye : public RandomAnimationEye {
public:
    FakeHeroEye();

    bool MaskEyeBall() const override { return true; }
    float ViewRadius() const override { return 12; }
    std::span<const EyeAnimation> Animations() const override { return {}; }

    // The eye update, then the eye clip at half the eyeball's offset.
    void Update(float dt) override;

    // Plays the smile (eyeball held on the horizontal line) or the blink at once, ending any
    // animation that runs.
    void Smile();
    void Blink();

protected:
    void Initialize() override;
    // The fake hero's eye and eyeball from the clip catalog.
    void CreateDefaultView() override;
};

}  // namespace Velvane::Content::Effects
