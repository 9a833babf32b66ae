#include "tools/content/levels/Showcases.h"
#include "tools/content/levels/showcases/RoundItem.h"
#include "tools/content/levels/showcases/ShowcaseItems.h"

namespace Velvane::SampleContent {

namespace {

using Pelmora2D::Vector2;

ItemDescription Leaf(std::string viewType, Vector2 position, Settings sway) {
    return ForegroundItem("LeafBodyClip", std::move(viewType), position, std::move(sway));
}

}  // namespace

// The simple props in the look of the ten-level chapter: stones (one rolling with a flower stuck
// to it), a cactus and swaying leaves. Fur bodies come with the balloon and the rotator wheel, which
// are made on them; no level item names a fur body of its own.
void BuildFurAndProps(LevelSketch& sketch) {
    // A stone half sunk into the slope, which the hero rolls over.
    sketch.Items.push_back(RoundItem("StoneBodyClip", "McStoneView0", sketch.GroundAt(0.35f), 0.4f));

    // A pebble rolling down the slope with a flower glued on top: the flower's kinematic body
    // finds the pebble, its nearest neighbour, at the first frame and keeps to it. The flower is
    // a sensor, so it only rides along.
    const Vector2 pebble = sketch.GroundAt(0.55f) + Vector2(0, 0.45f);
    ItemDescription stone = RoundItem("StoneBodyClip", "McStoneView3", pebble, 0.35f);
    stone.Dynamic = true;
    stone.Config = {{"density", "2"}, {"friction", "0.9"}};
    sketch.Items.push_back(std::move(stone));
    ItemDescription flower = RoundItem("StickyBodyClip", "McFlowerHead", pebble + Vector2(0, 0.5f), 0.2f);
    flower.Dynamic = true;
    flower.Sensor = true;
    sketch.Items.push_back(std::move(flower));

    // A cactus by the dip, a sensor: it only stands there.
    ItemDescription kaktus =
        RoundItem("KaktusBodyClip", "McKaktusView0_5", sketch.GroundAt(0.7f) + Vector2(0, 0.6f), 0.5f);
    kaktus.Sensor = true;
    sketch.Items.push_back(std::move(kaktus));

    // Leaves in front of the level: one sways by 12 degrees, one stands still.
    sketch.Items.push_back(Leaf("McLeafView0", sketch.GroundAt(0.25f) + Vector2(0, 2.5f),
                                {{"angleOffset", "12"}, {"rotationSpeed", "40"}, {"rotation", "-20"}}));
    sketch.Items.push_back(
        Leaf("McLeafView3", sketch.GroundAt(0.62f) + Vector2(0, 2.0f), {{"rotationSpeed", "40"}}));
}

}  // namespace Velvane::SampleContent
