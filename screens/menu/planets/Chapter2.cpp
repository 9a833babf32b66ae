#include "screens/menu/planets/Chapter2.h"

#include "engine/visual/Sprite.h"

namespace Velvane::Screens {

void Chapter2::CreateSprites() {
    using Pelmora2D::Visual::Node;
    using Pelmora2D::Visual::Sprite;
    auto background = Node::Create<Sprite>("planets/McPlanet2Background");
    Holder()->AddChild(background, 0);
    SetBackground(background);
    SetBlur(Node::Create<Sprite>("planets/McChapter2Blur"));
}

}  // namespace Velvane::Screens
