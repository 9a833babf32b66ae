#include "tools/content/levels/showcases/StaticGround.h"

// Spikes the hero rolls past on its way down to the exit: a plain row standing on the rise beyond
// the exit, and round spikes floating high over the slope, wandering round their place.
namespace Velvane::SampleContent {

namespace {

using Pelmora2D::Vector2;

ItemDescription SpikesItem(std::string viewType, Vector2 position, ShapeDescription shape) {
    ItemDescription spikes;
    spikes.Type = "body";
    spikes.ClipType = "SimpleSpikesBodyClip";
    spikes.ViewType = std::move(viewType);
    spikes.Position = position;
    spikes.Shapes = {std::move(shape)};
    return spikes;
}

}  // namespace

void BuildSpikes(LevelSketch& level) {
    MakeStaticGround(level);
    const ShapeDescription row{
        "polygon", 0, {}, {{-0.8f, -0.25f}, {0.8f, -0.25f}, {0.8f, 0.25f}, {-0.8f, 0.25f}}};
    level.Items.push_back(SpikesItem("McSimpleSpikesView", level.GroundAt(0.97f) + Vector2(0, 0.1f), row));
    for (float t : {0.3f, 0.6f}) {
        level.Items.push_back(
            SpikesItem("McCircleSpikesView", level.GroundAt(t) + Vector2(0, 4.5f), {"circle", 0.6f, {}, {}}));
    }
}

}  // namespace Velvane::SampleContent
