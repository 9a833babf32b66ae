#include "screens/menu/planets/Chapter3.h"

#include "engine/visual/Sprite.h"

namespace Velvane::Screens {

void Chapter3::CreateSprites() {
    using Pelmora2D::Visual::Node;
    using Pelmora2D::Visual::Sprite;
    auto background = Node::Create<Sprite>("planets/McPlanet3Background");
    Holder()->AddChild(background, 0);
    SetBackground(background);
    SetBlur(Node::Create<Sprite>("planets/McChapter3Blur"));
}

}  // namespace Velvane::Screens
