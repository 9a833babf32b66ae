#include "tools/content/levels/showcases/ShowcaseItems.h"
#include "tools/content/levels/showcases/StaticGround.h"

namespace Velvane::SampleContent {

using Pelmora2D::Vector2;

// The rotator wheel over the slope, with a tentacle rooted on it and a stone resting on its top:
// turn the wheel by its ring and the stone rolls off.
void BuildRotatorWheel(LevelSketch& level) {
    MakeStaticGround(level);
    const Vector2 centre = level.GroundAt(0.45f) + Vector2(0, 6.0f);
    ItemDescription wheel = RoundBody("RotatorBodyClip", "", "wheel", centre, 2.0f);
    wheel.Scaled = true;
    level.Items.push_back(std::move(wheel));
    level.Items.push_back(RopeItem("snot", "SnotBodyClip", centre, centre + Vector2(1.5f, -4.0f)));
    ItemDescription stone = RoundBody("StoneBodyClip", "McStoneView0", "stone", centre + Vector2(0, 2.5f), 0.4f);
    stone.Dynamic = true;
    level.Items.push_back(std::move(stone));
}

}  // namespace Velvane::SampleContent
