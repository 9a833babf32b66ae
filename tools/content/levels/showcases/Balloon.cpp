#include "tools/content/levels/showcases/ShowcaseItems.h"

namespace Velvane::SampleContent {

using Pelmora2D::Vector2;

// The balloon lifts the hero to an exit high above a flat meadow: drag the string's end from the
// balloon onto the hero, and tap the balloon to let go.
void BuildBalloon(LevelSketch& level) {
    constexpr float kGround = 2.5f;
    FlattenGround(level, kGround);
    const Vector2 hero = level.GroundAt(0.15f) + Vector2(0, 0.7f);
    level.Hero.Position = hero;
    const Vector2 balloon = hero + Vector2(3.4f, 1.5f);
    // The linked balloon rises straight up, the hero swinging under it. (The hero and the exit
    // are placed before items are added: adding may move them.)
    level.Exit.Position = Vector2(balloon.X + 0.3f, kGround + 8.5f);
    ItemDescription item = RoundBody("BaloonBodyClip", "", "balloon", balloon, 0.5f);
    item.Dynamic = true;
    item.Scaled = true;
    level.Items.push_back(std::move(item));
}

}  // namespace Velvane::SampleContent
