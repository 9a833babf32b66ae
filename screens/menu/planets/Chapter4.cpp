#include "screens/menu/planets/Chapter4.h"

#include "engine/visual/Sprite.h"

namespace Velvane::Screens {

void Chapter4::CreateSprites() {
    using Pelmora2D::Visual::Node;
    using Pelmora2D::Visual::Sprite;
    auto background = Node::Create<Sprite>("menu2/McPlanet4Background");
    Holder()->AddChild(background, 0);
    SetBackground(background);
    SetBlur(Node::Create<Sprite>("menu2/McChapter4Blur"));
}

}  // namespace Velvane::Screens
