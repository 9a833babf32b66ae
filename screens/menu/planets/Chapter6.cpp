#include "screens/menu/planets/Chapter6.h"

#include "engine/visual/Sprite.h"

namespace Velvane::Screens {

void Chapter6::CreateSprites() {
    using Pelmora2D::Visual::Node;
    using Pelmora2D::Visual::Sprite;
    auto background = Node::Create<Sprite>("newFriend/McPlanetVBackground");
    Holder()->AddChild(background, 0);
    SetBackground(background);
    SetBlur(Node::Create<Sprite>("newFriend/McChapterVBlur"));
}

}  // namespace Velvane::Screens
