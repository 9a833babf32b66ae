/*
 * Builds the ten-level chapter's planet: a blur sprite, two art layers set turning at opposite
 * speeds, and the planet's face as its background, all but the blur added to the holder.
 */
#include "screens/menu/planets/Chapter6.h"

#include <numbers>

#include "engine/visual/Sprite.h"
#include "screens/menu/planets/RotatingSprite.h"

namespace Velvane::Screens {

void Chapter6::CreateSprites() {
    using Pelmora2D::Visual::Node;
    using Pelmora2D::Visual::Sprite;
    constexpr float degreesPerRadian = 180 / std::numbers::pi_v<float>;
    SetBlur(Node::Create<Sprite>("newFriend/McChapterVBlur"));
    struct Layer {
        const char* Art;
        float RadiansPerSecond;
        // Radians.
        float StartRotation;
    };
    for (const Layer& layer : {Layer{"newFriend/McPlanetVBackground1", -1, -60},
                               Layer{"newFriend/McPlanetVBackground2", 0.75f, -30}}) {
        auto sprite = Node::Create<RotatingSprite>(layer.Art);
        // SetSpeed takes degrees per second, so -1 radian a second becomes about -57.3 and 0.75
        // about 43.
        sprite->SetSpeed(layer.RadiansPerSecond * degreesPerRadian);
        sprite->SetRotation(layer.StartRotation);
        Holder()->AddChild(sprite, 0);
        AddUpdatingNode(sprite);
    }
    // Added after the turning layers, on the same layer 0, and then set as the background.
    auto background = Node::Create<Sprite>("newFriend/McPlanetVBackground");
    Holder()->AddChild(background, 0);
    SetBackground(background);
}

}  // namespace Velvane::Screens
