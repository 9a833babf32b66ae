#include "tools/content/levels/Showcases.h"

namespace Velvane::SampleContent {

// The plain level with the rose standing on the ground between the hero and the exit: entered
// afresh it plays the opening scene, and the lights collected afterwards fly to it.
void BuildFirstLevel(LevelSketch& level) {
    ItemDescription rose;
    rose.Type = "body";
    rose.ClipType = "RoseBodyClip";
    rose.ViewType = "McRoseHeadBase";
    rose.Position = level.GroundAt(0.4f) + Pelmora2D::Vector2(0, 0.5f);
    rose.Shapes = {{"circle", 0.4f, {}, {}}};
    rose.Sensor = true;
    level.Items.push_back(std::move(rose));
}

}  // namespace Velvane::SampleContent
