#include <cmath>
#include <numbers>
#include <string>

#include "tools/content/levels/Showcases.h"
#include "tools/content/levels/showcases/ShowcaseItems.h"

// Springs over the plain level. A wall in the middle keeps the hero from rolling down to the exit:
// the hero falls into a spring on the slope, and a tap on the spring shoots it over the wall. The
// aimed spring hangs in the air; the player turns it with its ring toward the exit before the tap.
// The movable spring rides a track block the player may slide, and the joinable spring stands on
// the rotator wheel, which the player turns to aim it.
namespace Velvane::SampleContent {

namespace {

using Pelmora2D::Vector2;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHeroRadius = 0.7f;

Vector2 Turned(Vector2 v, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.X * c - v.Y * s, v.X * s + v.Y * c};
}

// The height of the throat point over the spring's origin at the view's scale (40 pixels).
float ThroatHeight(float scale) {
    return 40.0f * scale / 30.0f;
}

// A spring item of the view's scale, turned clockwise by degrees: its opening (a "sticky" box above
// the throat) and the two "base" slopes of a V on which a hero rests with its centre on the throat
// point. The body keeps angle 0: its shapes are turned, and "rotationOffset" tells the spring.
ItemDescription SpringItem(std::string clipType, std::string viewType, Vector2 position, float scale,
                           float degrees) {
    const float turn = -degrees * kPi / 180;
    const float throat = ThroatHeight(scale);
    const float apex = throat - kHeroRadius * std::numbers::sqrt2_v<float>;
    auto shape = [turn](std::vector<Vector2> vertices, const char* key) {
        for (Vector2& v : vertices) {
            v = Turned(v, turn);
        }
        ShapeDescription result{"polygon", 0, {}, std::move(vertices)};
        result.FixtureConfig = {{key, "true"}};
        return result;
    };
    ItemDescription spring;
    spring.Type = "body";
    spring.ClipType = std::move(clipType);
    spring.ViewType = std::move(viewType);
    spring.Id = "spring";
    spring.Position = position;
    spring.Scale = {scale, scale};
    const std::string angle = std::to_string(static_cast<int>(degrees));
    spring.Config = {{"rotation", angle}, {"rotationOffset", angle}};
    spring.Shapes = {
        shape({{-1.5f, throat + 0.3f}, {1.5f, throat + 0.3f}, {1.5f, throat + 1.9f}, {-1.5f, throat + 1.9f}},
              "sticky"),
        shape({{0, apex - 0.4f}, {0, apex}, {-1.2f, apex + 1.2f}, {-1.2f, apex + 0.8f}}, "base"),
        shape({{0, apex - 0.4f}, {1.2f, apex + 0.8f}, {1.2f, apex + 1.2f}, {0, apex}}, "base"),
    };
    return spring;
}

// A wall standing on the ground at t, up to the height.
ItemDescription Wall(LevelSketch& level, float t, float top) {
    const Vector2 foot = level.GroundAt(t);
    const float bottom = foot.Y - 1;
    ItemDescription wall;
    wall.Type = "body";
    wall.Id = "wall";
    wall.Position = {foot.X, (top + bottom) / 2};
    const float half = (top - bottom) / 2;
    wall.Shapes = {{"polygon", 0, {}, {{-0.5f, -half}, {0.5f, -half}, {0.5f, half}, {-0.5f, half}}}};
    wall.Config = {{"createClip", "true"}};
    return wall;
}

}  // namespace

void BuildSpring(LevelSketch& level) {
    constexpr float kScale = 0.6f;
    const Vector2 foot = level.GroundAt(0.15f);
    const Vector2 position = foot + Vector2(0, 0.6f);
    // The hero drops into the opening (set before items are added: they may move the hero's item).
    level.Hero.Position = position + Turned({0, ThroatHeight(kScale) + 1.1f}, -40 * kPi / 180) + Vector2(0, 4);
    level.Items.push_back(SpringItem("SpringBodyClip", "McSpringView_5", position, kScale, 40));
    level.Items.push_back(Wall(level, 0.5f, 11));
}

void BuildRotatableSpring(LevelSketch& level) {
    constexpr float kScale = 0.6f;
    const Vector2 position = level.GroundAt(0.2f) + Vector2(0, 3.5f);
    ItemDescription spring = SpringItem("RotatableSpringBodyClip", "McRotatableSpring", position, kScale, 0);
    spring.Config = {{"Width", "128"}};
    // The ring's touch area.
    ShapeDescription ring{"polygon", 0, {}, {}};
    for (int i = 0; i < 8; ++i) {
        ring.Vertices.push_back(Turned({4, 0}, static_cast<float>(i) * kPi / 4));
    }
    ring.FixtureConfig = {{"id", "touch"}};
    spring.Shapes.push_back(ring);
    level.Hero.Position = position + Vector2(0, ThroatHeight(kScale) + 4);
    level.Items.push_back(spring);
    level.Items.push_back(Wall(level, 0.5f, 11));
}

void BuildMovableSpring(LevelSketch& level) {
    constexpr float kScale = 0.6f;
    const Vector2 block = level.GroundAt(0.15f) + Vector2(0, 1.5f);
    const Vector2 position = block + Vector2(0, 1.6f);
    level.Hero.Position = position + Turned({0, ThroatHeight(kScale) + 1.1f}, -40 * kPi / 180) + Vector2(0, 4);
    level.Items.push_back(TrackBlock("DragableBodyClip", "McDragSquareView", block));
    ItemDescription spring = SpringItem("MovableSpringBodyClip", "McSpringView_5", position, kScale, 40);
    level.Items.push_back(std::move(spring));
    level.Items.push_back(Wall(level, 0.5f, 11));
}

void BuildJoinableSpring(LevelSketch& level) {
    constexpr float kScale = 0.6f;
    constexpr float kWheelRadius = 2;
    const Vector2 centre = level.GroundAt(0.2f) + Vector2(0, kWheelRadius + 1.5f);
    // The wheel comes first: the spring looks for it when it is made.
    ItemDescription wheel = RoundBody("RotatorBodyClip", "", "wheel", centre, kWheelRadius);
    wheel.Scaled = true;
    level.Items.push_back(std::move(wheel));
    const Vector2 position = centre + Vector2(0, kWheelRadius + 0.2f);
    level.Hero.Position = position + Vector2(0, ThroatHeight(kScale) + 4);
    level.Items.push_back(SpringItem("JoinableSpringBodyClip", "McSpringView_5", position, kScale, 0));
    level.Items.push_back(Wall(level, 0.5f, 11));
}

}  // namespace Velvane::SampleContent
