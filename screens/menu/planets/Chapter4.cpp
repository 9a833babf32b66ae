/*
 * Builds the fourth planet from Chapter2's parts: two springs added after the background, black
 * smoke and faster swings.
 */
#include "screens/menu/planets/Chapter4.h"

#include "engine/util/Maths.h"
#include "engine/visual/Sprite.h"
#include "screens/menu/planets/BouncingSprite.h"

namespace Velvane::Screens {

void Chapter4::CreateSprites() {
    using Pelmora2D::Visual::Node;
    using Pelmora2D::Visual::Sprite;
    auto background = Node::Create<Sprite>("menu2/McPlanet4Background");
    Holder()->AddChild(background, 0);
    SetBackground(background);
    for (const auto& spring : {CreateBouncingSprite("menu2/McPlanet4Spring0", 40, {-41, 49}, 1),
                               CreateBouncingSprite("menu2/McPlanet4Spring1", -70, {69, 24}, 1)}) {
        // These springs swing faster, from where they are.
        const float speed = static_cast<float>(Pelmora2D::Maths::Random().NextDouble()) * 0.03f + 0.05f;
        auto& changer = spring->Changer();
        // Replaces the changer in place with the same from, to and phase, so only the speed
        // changes.
        changer =
            Pelmora2D::Effects::Easing::CosChanger(changer.From(), changer.To(), speed, changer.Phase());
    }
    CreateSmoke("common/McWhiteSmokeBlack");
    SetBlur(Node::Create<Sprite>("menu2/McChapter4Blur"));
}

}  // namespace Velvane::Screens
