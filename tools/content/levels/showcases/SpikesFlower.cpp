#include "tools/content/levels/showcases/StaticGround.h"

// The hero-eating flower on the rise beyond the exit, its eye watching the hero roll down into the
// exit, and a cactus standing on the slope.
namespace Velvane::SampleContent {

void BuildSpikesFlower(LevelSketch& level) {
    MakeStaticGround(level);
    ItemDescription flower;
    flower.Type = "body";
    flower.ClipType = "SpikesFlowerBodyClip";
    flower.ViewType = "McSpikesView";
    flower.Position = level.GroundAt(0.97f) + Pelmora2D::Vector2(0, 0.8f);
    flower.Shapes = {{"circle", 0.8f, {}, {}}};
    level.Items.push_back(std::move(flower));

    // A sensor: it only stands there. The black look shows its own cactus.
    ItemDescription kaktus;
    kaktus.Type = "body";
    kaktus.ClipType = "KaktusBodyClip";
    kaktus.ViewType = "McKaktusView0";
    kaktus.Position = level.GroundAt(0.45f) + Pelmora2D::Vector2(0, 0.6f);
    kaktus.Shapes = {{"circle", 0.5f, {}, {}}};
    kaktus.Sensor = true;
    level.Items.push_back(std::move(kaktus));
}

}  // namespace Velvane::SampleContent
