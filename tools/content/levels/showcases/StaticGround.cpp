/*
 * Rebuilds the sketch's ground item as a static body with fresh settings, dropping its clip class
 * and outline points, and samples GroundAt at eight evenly spaced spans for its shapes.
 */
#include "tools/content/levels/showcases/StaticGround.h"

namespace Velvane::SampleContent {

void MakeStaticGround(LevelSketch& level, float gapFrom, float gapTo) {
    constexpr int kSpans = 8;
    constexpr float kBottom = -1;
    ItemDescription& ground = level.Ground;
    ground.Type = "body";
    ground.ClipType.clear();
    ground.Points.clear();
    ground.Position = {0, 0};
    ground.Config = {{"createClip", "true"}, {"friction", "0.8"}};
    ground.Shapes.clear();
    for (int i = 0; i < kSpans; ++i) {
        const float from = static_cast<float>(i) / kSpans;
        const float to = static_cast<float>(i + 1) / kSpans;
        // With the defaults (1, 1) no span starts at 1 or later, so none is skipped; with [0.375,
        // 0.5) only the span starting at 0.375 is.
        if (from >= gapFrom && from < gapTo) {
            continue;
        }
        const Pelmora2D::Vector2 a = level.GroundAt(from);
        const Pelmora2D::Vector2 b = level.GroundAt(to);
        // Bottom left, bottom right, then the two top points on the outline.
        ground.Shapes.push_back({"polygon", 0, {}, {{a.X, kBottom}, {b.X, kBottom}, b, a}});
    }
}

}  // namespace Velvane::SampleContent
