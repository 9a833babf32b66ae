/*
 * Builds the third planet from gears that are added to the holder and turned each update at set
 * degrees per second, negative for the other way, plus a pulsing light and a stick clip. Only the
 * first gear is added before the background. The cross, both spiked wheels and the stick are also
 * registered for fading; the other gears are not.
 */
#include "screens/menu/planets/Chapter3.h"

#include "content/clips/PlanetsClips.h"
#include "engine/visual/Sprite.h"
#include "screens/menu/planets/PlanetParts.h"
#include "screens/menu/planets/RotatingSprite.h"

namespace Velvane::Screens {

namespace {

using Pelmora2D::Vector2;
using Pelmora2D::Graphics::Color;
using Pelmora2D::Visual::Node;
using Pelmora2D::Visual::Sprite;

// A gray tint for the first gear and the big one.
constexpr Color kDarkGear(100, 100, 100);
constexpr float kStickSpeed = 1.3f;

}  // namespace

// Returns the gear so callers can tint it, scale it or register it for fading.
std::shared_ptr<RotatingSprite> Chapter3::AddShesterna(const std::string& art, float degreesPerSecond,
                                                       Vector2 position) {
    auto gear = Node::Create<RotatingSprite>(art);
    gear->SetSpeed(degreesPerSecond);
    gear->SetPosition(position);
    Holder()->AddChild(gear, 0);
    AddUpdatingNode(gear);
    return gear;
}

void Chapter3::CreateSprites() {
    AddShesterna("planets/McPlanetShesterna", 5, {-40, 60})->SetColor(kDarkGear);
    auto background = Node::Create<Sprite>("planets/McPlanet3Background");
    Holder()->AddChild(background, 0);
    SetBackground(background);
    auto light = Node::Create<Sprite>("planets/McPlanet3Light");
    Holder()->AddChild(light, 0);
    // The opacities are written as 0 to 255 values divided by 255.
    PulseForever(*light, 100.0f / 255.0f, 4, 180.0f / 255.0f, 5);

    std::shared_ptr<RotatingSprite> big = AddShesterna("planets/McPlanetShesterna", 10, {-27, -5});
    big->SetScale(1.8f);
    big->SetColor(kDarkGear);
    AddShesterna("planets/McPlanetShesternaBlur", 90, {19, -58});
    AddShesterna("planets/McPlanetShesterna2", -20, {40, 30});
    AddShesterna("planets/McPlanetShesterna3", -400, {74, 25});
    AddFading(AddShesterna("planets/McPlanetCross", -200, {104, 24}));
    AddFading(AddShesterna("menu/McMenuCircleSpikes", -400, {50, 69}));
    AddFading(AddShesterna("menu/McMenuCircleSpikes", -200, {67, 54}));

    auto stick = Node::Create<Content::Clips::McPlanetStick>();
    stick->SetPosition({30, 96});
    stick->SetRotation(Radians(-26));
    stick->SetSpeed(kStickSpeed);
    Holder()->AddChild(stick, 0);
    // The clip needs updates to play at speed 1.3.
    AddUpdatingNode(stick);
    AddFading(stick);

    Holder()->AddChild(Node::Create<Sprite>("planets/McPlanet3Foreground"), 0);
    SetBlur(Node::Create<Sprite>("planets/McChapter3Blur"));
}

}  // namespace Velvane::Screens
