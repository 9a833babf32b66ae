#include "tools/content/levels/showcases/RoundItem.h"
#include "tools/content/levels/showcases/StaticGround.h"

// Three light pickups along the hero's way down the slope: it collects all three and the finish
// scores three stars.
namespace Velvane::SampleContent {

void BuildLightPickups(LevelSketch& level) {
    MakeStaticGround(level);
    for (float t : {0.3f, 0.5f, 0.7f}) {
        ItemDescription pickup = RoundItem("EnergyBodyClip", "McEnergyView",
                                           level.GroundAt(t) + Pelmora2D::Vector2(0, 0.9f), 0.5f);
        pickup.Sensor = true;
        level.Items.push_back(std::move(pickup));
    }
}

}  // namespace Velvane::SampleContent
