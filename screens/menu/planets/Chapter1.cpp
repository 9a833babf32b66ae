#include "screens/menu/planets/Chapter1.h"

#include "engine/visual/Sprite.h"

namespace Velvane::Screens {

void Chapter1::CreateSprites() {
    using Pelmora2D::Visual::Node;
    using Pelmora2D::Visual::Sprite;
    auto background = Node::Create<Sprite>("planets/McPlanet1Background");
    Holder()->AddChild(background, 0);
    SetBackground(background);
    SetBlur(Node::Create<Sprite>("planets/McChapter1Blur"));
}

}  // namespace Velvane::Screens
