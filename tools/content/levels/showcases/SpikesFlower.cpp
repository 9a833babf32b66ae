#include "tools/content/levels/showcases/RoundItem.h"
#include "tools/content/levels/showcases/StaticGround.h"

// The hero-eating flower on the rise beyond the exit, its eye watching the hero roll down into the
// exit, and a cactus standing on the slope.
namespace Velvane::SampleContent {

void BuildSpikesFlower(LevelSketch& level) {
    using Pelmora2D::Vector2;
    MakeStaticGround(level);
    level.Items.push_back(
        RoundItem("SpikesFlowerBodyClip", "McSpikesView", level.GroundAt(0.97f) + Vector2(0, 0.8f), 0.8f));
    // A sensor: it only stands there.
    ItemDescription kaktus =
        RoundItem("KaktusBodyClip", "McKaktusView0", level.GroundAt(0.45f) + Vector2(0, 0.6f), 0.5f);
    kaktus.Sensor = true;
    level.Items.push_back(std::move(kaktus));
}

}  // namespace Velvane::SampleContent
