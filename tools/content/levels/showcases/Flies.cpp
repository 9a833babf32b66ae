#include "tools/content/levels/Showcases.h"

// Flies with their monster eyes over the plain level: three of them float a few metres above the
// slope, settle, and take off one after another within the first ten seconds; the hero that
// rolls by frightens them.
namespace Velvane::SampleContent {

namespace {

using Pelmora2D::Vector2;

ItemDescription FlyAt(Vector2 position) {
    ItemDescription fly;
    fly.Type = "body";
    fly.ClipType = "FlyBodyClip";
    fly.Position = position;
    fly.Shapes = {{"circle", 0.3f, {}, {}}};
    fly.Dynamic = true;
    return fly;
}

}  // namespace

void BuildFlies(LevelSketch& level) {
    for (float t : {0.3f, 0.5f, 0.68f}) {
        level.Items.push_back(FlyAt(level.GroundAt(t) + Vector2(0, 3.5f)));
    }
}

}  // namespace Velvane::SampleContent
