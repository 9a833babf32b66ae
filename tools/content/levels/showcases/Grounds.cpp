#include <string>
#include <vector>

#include "tools/content/levels/Showcases.h"

// Levels that show the deformable ground: a ring too short for a drag's reach, a tall level whose
// ground floats high above the bottom, and a ground that hangs from the top as a ceiling.
namespace Velvane::SampleContent {

namespace {

using Pelmora2D::Vector2;

// A ground of its own (clockwise outline, metres).
ItemDescription Ground(std::string id, std::vector<Vector2> outline) {
    ItemDescription ground;
    ground.Type = "plasticine";
    ground.ClipType = "PlasticineBodyClip";
    ground.Id = std::move(id);
    ground.Points = std::move(outline);
    return ground;
}

// A round stone that raises dust where it rolls or slides on the ground.
ItemDescription Stone(Vector2 at) {
    ItemDescription stone;
    stone.Type = "body";
    stone.ClipType = "StoneBodyClip";
    stone.ViewType = "McStoneView0";
    stone.Id = "stone";
    stone.Position = at;
    stone.Shapes = {{"circle", 0.45f, {}, {}}};
    stone.Dynamic = true;
    stone.Config = {{"density", "1"}, {"friction", "1"}, {"angularDamping", "4"}, {"hasDust", "true"}};
    return stone;
}

}  // namespace

// The plain slope with a hollow in which a stone rests, and above it a small triangle of ground of
// nine parts: one drag there holds the whole ring, its walks of seven parts wrapping round.
void BuildShortGroundRing(LevelSketch& level) {
    std::vector<Vector2>& points = level.Ground.Points;
    // The top's point 4 (t = 4/8) rises a little above point 3, so the slope ends in a hollow there.
    points[4].Y = points[3].Y + 0.3f;
    level.Items.push_back(Stone(points[3] + Vector2(0, 1.0f)));
    const Vector2 ring = level.GroundAt(0.25f) + Vector2(0, 4.5f);
    level.Items.push_back(Ground("ring", {ring + Vector2(-1, 1.7f), ring + Vector2(1, 1.7f), ring}));
}

// A level three times the usual width, so three times as high, whose only ground is a long island
// high above its bottom edge: the ground's colour band lies far from the level's lower part.
void BuildTallGround(LevelSketch& level) {
    level.Level.Width = 2400;
    constexpr float kLeft = 4;
    constexpr float kRight = 76;
    constexpr float kTop = 27;
    constexpr float kBottom = 24;
    std::vector<Vector2> island;
    for (float x = kLeft; x <= kRight; x += 4) {
        // A gentle swell every 16 m.
        island.push_back({x, kTop + (static_cast<int>(x) % 16 == 12 ? 0.8f : 0.0f)});
    }
    island.push_back({kRight, kBottom});
    island.push_back({kLeft, kBottom});
    level.Ground.Points = island;
    level.Exit.Position = {kRight - 8, kTop + 1.5f};
    level.Hero.Position = {kLeft + 16, kTop + 1.5f};
}

// The plain slope under a block of ground that hangs from the top of the level: its underside is a
// ceiling whose parts drop crumbs as they move.
void BuildGroundCeiling(LevelSketch& level) {
    constexpr float top = 24;
    level.Items.push_back(Ground("ceiling", {{12, top}, {20, top}, {20, 10}, {16, 9.5f}, {12, 10}}));
}

}  // namespace Velvane::SampleContent
