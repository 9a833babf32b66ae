#include <string>

#include "tools/content/levels/Showcases.h"
#include "tools/content/levels/showcases/ShowcaseItems.h"

// The tentacle showcases over the plain level, whose hero rolls down the slope into the exit by
// itself: each keeps the ropes above the hero's path, so the level stays finishable whatever the
// player does with them.
namespace Velvane::SampleContent {

namespace {

using Pelmora2D::Vector2;

// An anchor point for movable roots: a small static circle the point replaces with its own body.
ItemDescription AnchorPoint(std::string id, Vector2 position) {
    ItemDescription point;
    point.Type = "body";
    point.ClipType = "SnotPoint";
    point.Id = std::move(id);
    point.Position = position;
    point.Shapes = {{"circle", 0.3f, {}, {}}};
    return point;
}

ItemDescription BackTentacle(Vector2 start, Vector2 end, float scale, const char* rotationOffset) {
    ItemDescription back = RopeItem("backSnot", "BackSnotBodyClip", start, end, {{"rotationOffset", rotationOffset}});
    back.ConfigPoints = {{"scale", {scale, scale}}};
    return back;
}

}  // namespace

// Two grabbable tentacles over the slope: one within reach of the hero's start, one half-way down.
void BuildTentacles(LevelSketch& level) {
    for (float t : {0.15f, 0.45f}) {
        const Vector2 root = level.GroundAt(t) + Vector2(0, 6.5f);
        level.Items.push_back(RopeItem("snot", "SnotBodyClip", root, root + Vector2(0.5f, -2.5f)));
    }
}

// A strong tentacle near the hero's start, and background tentacles behind: two hanging, one
// turned up so that it floats.
void BuildStrongAndBackTentacles(LevelSketch& level) {
    const Vector2 strong = level.GroundAt(0.2f) + Vector2(0, 5.0f);
    level.Items.push_back(RopeItem("strongSnot", "StrongSnotBodyClip", strong, strong + Vector2(0, -2.5f)));
    const Vector2 hanging = level.GroundAt(0.4f) + Vector2(0, 8.0f);
    level.Items.push_back(BackTentacle(hanging, hanging + Vector2(1.0f, -4.0f), 6, "0"));
    const Vector2 second = level.GroundAt(0.62f) + Vector2(0, 9.0f);
    level.Items.push_back(BackTentacle(second, second + Vector2(-1.0f, -3.5f), 5, "-45"));
    const Vector2 floating = level.GroundAt(0.55f) + Vector2(0, 1.5f);
    level.Items.push_back(BackTentacle(floating, floating + Vector2(0.5f, 3.5f), 4, "180"));
}

// A trampoline of the reference length high above the middle of the slope.
void BuildTrampoline(LevelSketch& level) {
    const Vector2 left = level.GroundAt(0.35f) + Vector2(0, 7.0f);
    level.Items.push_back(RopeItem("trampoline", "TrampolineBodyClip", left, left + Vector2(6.533333f, 0)));
}

// A movable tentacle over the hero's start and three anchor points its root may be moved onto.
void BuildMovableRoot(LevelSketch& level) {
    const Vector2 root = level.GroundAt(0.2f) + Vector2(0, 6.0f);
    level.Items.push_back(RopeItem("snot", "SnotBodyClip", root, root + Vector2(0, -2.5f), {{"movable", "true"}}));
    int n = 0;
    for (float t : {0.4f, 0.55f, 0.7f}) {
        level.Items.push_back(AnchorPoint("point" + std::to_string(++n), level.GroundAt(t) + Vector2(0, 6.0f)));
    }
}

}  // namespace Velvane::SampleContent
