#include "tools/content/levels/showcases/StaticGround.h"

namespace Velvane::SampleContent {

// The hero starts over a pit at the left and falls out of the level at the bottom. A soft ledge
// reaches into the pit from its right side: left alone, its rounded shoulder only turns the falling
// hero away into the pit; pulled up and out toward the hero before it lands, it catches the hero,
// which then rolls down over the ledge onto the firm slope.
void BuildHeroFall(LevelSketch& level) {
    MakeStaticGround(level, 0, 0.25f);
    // The ledge's shoulder lies under the right half of the falling hero (which starts at t = 0.12);
    // the ledge overlaps the firm ground beyond the pit, so the hero rolls on without a notch.
    const Pelmora2D::Vector2 left = level.GroundAt(0.105f);
    const Pelmora2D::Vector2 right = level.GroundAt(0.32f);
    const Pelmora2D::Vector2 depth{0, 5.0f};
    ItemDescription ledge;
    ledge.Type = "plasticine";
    ledge.ClipType = "PlasticineBodyClip";
    ledge.Id = "ledge";
    ledge.Points = {left, right, right - depth, left - depth};
    level.Items.push_back(std::move(ledge));
}

}  // namespace Velvane::SampleContent
