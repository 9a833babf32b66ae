#pragma once

#include "screens/menu/planets/Chapter2.h"

namespace Velvane::Screens {

// The fourth chapter's planet: two springs above it that puff black smoke.
class Chapter4 : public Chapter2 {
public:
    using Chapter2::Chapter2;

protected:
    void CreateSprites() override;
    Pelmora2D::Vector2 SpringTip() const override { return {0, 32}; }
};

}  // namespace Velvane::Screens
