#include "tools/content/levels/Showcases.h"

// Flies with their monster eyes over the plain level: three of them float a few metres above the
// slope, settle, and take off one after another within the first eleven seconds; the hero that
// rolls by frightens them. A vine item hangs among them as level files may give one: the game reads
// it and makes nothing of it (vines are made by code only).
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
    ItemDescription vine;
    vine.Type = "liana";
    vine.ClipType = "LianaBodyClip";
    vine.Position = level.GroundAt(0.4f) + Vector2(0, 6);
    level.Items.push_back(vine);
}

}  // namespace Velvane::SampleContent
