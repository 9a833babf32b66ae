#pragma once

#include "screens/menu/planets/Chapter2.h"

namespace Velvane::Screens {

class Chapter4 : public Chapter2 {
public:
    using Chapter2::Chapter2;

protected:
    void CreateSprites() override;
};

}  // namespace Velvane::Screens
