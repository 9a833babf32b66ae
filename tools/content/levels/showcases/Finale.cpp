#include "tools/content/levels/Showcases.h"

namespace Velvane::SampleContent {

// The ending level: the hero starts half way down the slope and rolls into the final exit in the
// dip; the ending rose stands on the slope between them, where the lights of the game's stars fly
// once the hero has arrived.
void BuildFinale(LevelSketch& level) {
    level.Hero.Position = level.GroundAt(0.5f) + Pelmora2D::Vector2(0, 1.5f);
    ItemDescription rose;
    rose.Type = "body";
    rose.ClipType = "EndRoseBodyClip";
    rose.ViewType = "McEndRose";
    rose.Position = level.GroundAt(0.7f) + Pelmora2D::Vector2(0, 0.5f);
    rose.Shapes = {{"circle", 0.4f, {}, {}}};
    rose.Sensor = true;
    level.Items.push_back(std::move(rose));
}

}  // namespace Velvane::SampleContent
