#include "engine/visual/TouchSprite.h"

namespace Pelmora2D::Visual {

void TouchSprite::Initialize() {
    Sprite::Initialize();
    // After the data's configuration, which may have set it either way.
    SetClickable(true);
}

}  // namespace Pelmora2D::Visual
