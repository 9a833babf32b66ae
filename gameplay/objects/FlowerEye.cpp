#include "gameplay/objects/FlowerEye.h"

namespace Velvane::Gameplay {

void FlowerEye::SetPosition(Pelmora2D::Vector2 value) {
    MonsterEye::SetPosition(value);
    basePosition_ = value;
}

void FlowerEye::Update(float dt) {
    MonsterEye::Update(dt);
    // Past the override: the base stays where the owner put it.
    MonsterEye::SetPosition(basePosition_ + EyeBallClip()->Position() * 2.0f);
}

}  // namespace Velvane::Gameplay
