#pragma once

#include "gameplay/objects/MonsterEye.h"

namespace Velvane::Gameplay {

// The small eye of a fly: the monster eye with its eyeball half as large again, looking no more
// than 4 view units aside.
class FlyEye : public MonsterEye {
public:
    using MonsterEye::MonsterEye;

    float ViewRadius() const override { return 4; }

protected:
    void CreateDefaultView() override;
};

}  // namespace Velvane::Gameplay
