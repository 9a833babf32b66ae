#pragma once

#include "gameplay/objects/MonsterEye.h"

namespace Velvane::Gameplay {

// The large eye of a background tentacle: its own sprites and blinks, a view radius of 30 view
// units, and an eye white that follows 0.4 of the eyeball's offset on top of the monster eye's half.
class BackSnotEye : public MonsterEye {
public:
    using MonsterEye::MonsterEye;

    // "McBackSnotEyeBlink" and "McBackSnotEyeBlinkOneTime".
    static std::span<const EyeAnimation> BackSnotAnimations();
    std::span<const EyeAnimation> Animations() const override { return BackSnotAnimations(); }
    float ViewRadius() const override { return 30; }

    void Update(float dt) override;

protected:
    // The sprites "chapter1/McBackSnotEye" and "chapter1/McBackSnotEyeBall".
    void CreateDefaultView() override;
};

}  // namespace Velvane::Gameplay
