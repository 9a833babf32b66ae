/*
 * Builders for the item descriptions the showcase levels share: ropes, a draggable track block and
 * foreground decorations each fill a fresh ItemDescription and return it by value, while
 * FlattenGround edits the sketch in place. It changes both the ground outline and GroundAt, so
 * items placed with GroundAt afterwards sit on the flattened top.
 */
#include "tools/content/levels/showcases/ShowcaseItems.h"

#include <utility>

namespace Velvane::SampleContent {

using Pelmora2D::Vector2;

ItemDescription RopeItem(std::string type, std::string clipType, Vector2 start, Vector2 end,
                         Settings config) {
    ItemDescription item;
    item.Type = std::move(type);
    item.ClipType = std::move(clipType);
    // The item sits at the rope's start; both ends are also kept as the named points "start" and
    // "end".
    item.Position = start;
    item.Config = std::move(config);
    item.Points2D = {{"start", start}, {"end", end}};
    return item;
}

ItemDescription TrackBlock(std::string clipType, std::string viewType, Vector2 position) {
    ItemDescription block;
    block.Type = "body";
    block.ClipType = std::move(clipType);
    block.ViewType = std::move(viewType);
    // Every block gets the same Id "block".
    block.Id = "block";
    block.Position = position;
    // A 2 by 0.6 box centred on the origin, top at y = 0.3, and a 0.4 circle centred at y = 0.6
    // that overlaps it.
    block.Shapes = {{"polygon", 0, {}, {{-1, -0.3f}, {1, -0.3f}, {1, 0.3f}, {-1, 0.3f}}},
                    {"circle", 0.4f, {0, 0.6f}, {}}};
    block.Config = {{"scaleX", "1"}, {"rotation", "0"}};
    return block;
}

ItemDescription ForegroundItem(std::string clipType, std::string viewType, Vector2 position,
                               Settings config) {
    ItemDescription item;
    item.Type = "foreground";
    item.ClipType = std::move(clipType);
    item.ViewType = std::move(viewType);
    item.Position = position;
    item.Config = std::move(config);
    return item;
}

void FlattenGround(LevelSketch& level, float height) {
    // The outline's top points run left to right, then two points close it below the level.
    std::vector<Vector2>& points = level.Ground.Points;
    // The last two points are the closing ones below the level and keep their height; the `i + 2 <
    // size` form also keeps an outline of fewer than two points from underflowing.
    for (std::size_t i = 0; i + 2 < points.size(); ++i) {
        points[i].Y = height;
    }
    // GroundAt is copied first so the new lambda calls the old function rather than itself; X
    // still comes from the old outline.
    auto previous = level.GroundAt;
    level.GroundAt = [previous, height](float t) { return Vector2(previous(t).X, height); };
}

}  // namespace Velvane::SampleContent
