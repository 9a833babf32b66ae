#include <string>
#include <utility>

#include "tools/content/levels/Showcases.h"
#include "tools/content/levels/showcases/ShowcaseItems.h"

// Every kind of rope over the plain level: two grabbable tentacles, a strong one, one that is longer
// than the line it hangs on, a background tentacle, a bridge and a trampoline. The solid ones (the
// bridge's and the trampoline's planks) hang high above the slope, out of the hero's way.
namespace Velvane::SampleContent {

namespace {

using Pelmora2D::Vector2;

}  // namespace

void BuildRopes(LevelSketch& level) {
    const float width = level.Level.Width / 30.0f;
    auto x = [width](float t) { return t * width; };
    std::vector<ItemDescription>& items = level.Items;
    items.push_back(RopeItem("snot", "SnotBodyClip", {x(0.25f), 13.0f}, {x(0.25f) + 1.0f, 10.0f}));
    items.push_back(RopeItem("snot", "SnotBodyClip", {x(0.5f), 12.0f}, {x(0.5f) - 2.0f, 9.5f}));
    items.push_back(RopeItem("strongSnot", "StrongSnotBodyClip", {x(0.38f), 13.5f}, {x(0.38f), 10.5f}));
    items.push_back(
        RopeItem("variableSnot", "SnotBodyClip", {x(0.65f), 12.5f}, {x(0.65f), 10.0f}, {{"variableSize", "45"}}));
    items.push_back(RopeItem("backSnot", "BackSnotBodyClip", {x(0.8f), 11.0f}, {x(0.8f) + 1.5f, 6.5f}));
    items.back().ConfigPoints = {{"scale", {6, 6}}};
    items.push_back(RopeItem("bridgeSnot", "", {x(0.3f), 17.0f}, {x(0.45f), 17.0f}));
    items.push_back(RopeItem("trampoline", "TrampolineBodyClip", {x(0.55f), 16.0f}, {x(0.7f), 16.0f}));
}

}  // namespace Velvane::SampleContent
