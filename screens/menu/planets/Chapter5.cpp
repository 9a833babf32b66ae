#include "screens/menu/planets/Chapter5.h"

#include "engine/visual/Sprite.h"

namespace Velvane::Screens {

void Chapter5::CreateSprites() {
    using Pelmora2D::Visual::Node;
    using Pelmora2D::Visual::Sprite;
    auto background = Node::Create<Sprite>("menu2/McPlanet5Background");
    Holder()->AddChild(background, 0);
    SetBackground(background);
    SetBlur(Node::Create<Sprite>("menu2/McPlanet5Blur"));
}

}  // namespace Velvane::Screens
