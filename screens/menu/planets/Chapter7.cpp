#include "screens/menu/planets/Chapter7.h"

#include "engine/visual/Sprite.h"

namespace Velvane::Screens {

void Chapter7::CreateSprites() {
    using Pelmora2D::Visual::Node;
    using Pelmora2D::Visual::Sprite;
    auto background = Node::Create<Sprite>("chapter6/McChapter6Background");
    Holder()->AddChild(background, 0);
    SetBackground(background);
    SetBlur(Node::Create<Sprite>("chapter6/McChapter6Background"));
}

}  // namespace Velvane::Screens
