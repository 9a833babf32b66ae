#pragma once

#include <string>

#include "content/effects/FakeHeroEyeBlack.h"

namespace Velvane::Controls {

// The fake hero's eye of the white look: the dark eye's art, with an eyeball of its own
// ("McFakeHeroEyeBallWhite").
class FakeHeroEyeWhite : public Content::Effects::FakeHeroEyeBlack {
public:
    std::string ProcessName(const std::string& name) const override;
};

// The fake hero's eye of the green look (chapter index 6): the white eye with the green eyeball
// ("McFakeHeroEyeBall_6").
class FakeHeroEyeGreen : public FakeHeroEyeWhite {};

}  // namespace Velvane::Controls
