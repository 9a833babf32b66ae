/*
 * Makes a fly's eye: the monster eye with a larger eyeball.
 */
#include "gameplay/objects/FlyEye.h"

namespace Velvane::Gameplay {

void FlyEye::CreateDefaultView() {
    MonsterEye::CreateDefaultView();
    defaultEyeBall_->SetScaleVec({1.5f, 1.5f});
}

}  // namespace Velvane::Gameplay
