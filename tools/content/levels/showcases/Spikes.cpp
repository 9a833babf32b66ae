#include "tools/content/levels/showcases/RoundItem.h"
#include "tools/content/levels/showcases/StaticGround.h"

// Spikes the hero rolls past on its way down to the exit: plain spikes half sunk into the rise
// beyond the exit, and round spikes floating high over the slope, wandering round their place.
namespace Velvane::SampleContent {

void BuildSpikes(LevelSketch& level) {
    using Pelmora2D::Vector2;
    MakeStaticGround(level);
    level.Items.push_back(RoundItem("SimpleSpikesBodyClip", "McSimpleSpikesView",
                                    level.GroundAt(0.97f) + Vector2(0, 0.1f), 0.5f));
    for (float t : {0.3f, 0.6f}) {
        level.Items.push_back(RoundItem("SimpleSpikesBodyClip", "McCircleSpikesView",
                                        level.GroundAt(t) + Vector2(0, 4.5f), 0.6f));
    }
}

}  // namespace Velvane::SampleContent
