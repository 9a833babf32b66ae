#include "tools/content/levels/showcases/StaticGround.h"

// Suckers over a level whose firm ground has a pit in the middle: the hero rolls down the slope
// toward the pit and the exit beyond it. The player drags a sucker's bar across the pit for the hero
// to roll over; the springy sucker's preset bar bounces the hero over by itself.
namespace Velvane::SampleContent {

namespace {

using Pelmora2D::Vector2;

constexpr float kPitFrom = 0.375f;
constexpr float kPitTo = 0.5f;

// A sucker at the point, reaching reach metres.
ItemDescription SuckerItem(std::string clipType, Vector2 position, float reach, bool presetBar) {
    ItemDescription sucker;
    sucker.Type = "body";
    sucker.ClipType = std::move(clipType);
    sucker.Id = "sucker";
    sucker.Position = position;
    sucker.Shapes = {{"circle", 0.3f, {}, {}}};
    sucker.Config = {{"Width", std::to_string(static_cast<int>(reach * 2 * 30))}};
    if (presetBar) {
        sucker.Config.emplace_back("auto", "true");
    }
    return sucker;
}

// Just under the ground's top at t, so the hero rolls from the ground onto the bar.
Vector2 Edge(LevelSketch& level, float t) {
    return level.GroundAt(t) - Vector2(0, 0.1f);
}

}  // namespace

void BuildSucker(LevelSketch& level) {
    MakeStaticGround(level, kPitFrom, kPitTo);
    level.Items.push_back(SuckerItem("SuckerBodyClip", Edge(level, kPitFrom), 6, false));
}

void BuildSpringSucker(LevelSketch& level) {
    MakeStaticGround(level, kPitFrom, kPitTo);
    const Vector2 near = Edge(level, kPitFrom);
    const Vector2 far = Edge(level, kPitTo);
    // The preset bar points left, across the pit, a little past its near edge.
    level.Items.push_back(SuckerItem("SpringSuckerBodyClip", far, far.X - near.X + 0.2f, true));
}

}  // namespace Velvane::SampleContent
