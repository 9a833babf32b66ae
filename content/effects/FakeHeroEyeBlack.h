#pragma once

#include <string>

#include "content/effects/FakeHeroEye.h"

namespace Velvane::Content::Effects {

// The fake hero's eye of the black theme: every art name takes the "Black" variant
// ("McFakeHeroEyeBlack", "McFakeHeroEyeBallBlack", "McFakeHeroEyeSmileBlack").
class FakeHeroEyeBlack : public FakeHeroEye {
public:
    // The random eye's name (unchanged without a play screen) with "Eyes" turned into
    // "Eyes/Black", then "Black" added.
    std::string ProcessName(const std::string& name) const override;
};

}  // namespace Velvane::Content::Effects
