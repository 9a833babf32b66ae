/*
 * Builds the first planet by adding parts to the holder at layer 0 in this order: tentacles,
 * background, pulsing rose light, rose foreground, eye, three spiked wheels and foreground; the
 * blur goes to SetBlur instead. Placements come from two constant tables. The tentacles follow the
 * planet's depth through AddDepthDependent, and the eye's random animations follow it through the
 * SetDepth override.
 */
#include "screens/menu/planets/Chapter1.h"

#include <cmath>
#include <numbers>

#include "engine/visual/Sprite.h"
#include "gameplay/objects/PlanetEye.h"
#include "screens/menu/planets/MovingRotatingSprite.h"
#include "screens/menu/planets/PlanetParts.h"
#include "screens/menu/planets/PlanetSnotContainer.h"

namespace Velvane::Screens {

namespace {

using Pelmora2D::Vector2;
using Pelmora2D::Visual::Node;
using Pelmora2D::Visual::Sprite;

struct SnotPlace {
    Vector2 Position;
    float Degrees;
    float Scale;
};

// Each entry holds the position, rotation in degrees and scale of one tentacle.
constexpr SnotPlace kSnots[] = {
    {{70, 60}, -30, 8.0f / 15.0f},  {{83, 44}, -80, 0.4f},         {{74, -59}, -130, 4.0f / 15.0f},
    {{54, -72}, -180, 1.0f / 3.0f}, {{-83, -35}, 90, 1.0f / 3.0f},
};

struct WheelPlace {
    Vector2 Position;
    float Scale;
    float Speed;
    float Amplitude;
    float Phase;
};

constexpr float kPi = std::numbers::pi_v<float>;
// Each entry holds position, scale, turning speed, swing amplitude and phase; phases a third of a
// turn apart keep the wheels out of step.
constexpr WheelPlace kWheels[] = {
    {{-92, 8}, 1, -200, 4, 0},
    {{-90, 23}, 0.85f, -300, 3, kPi / 3},
    {{-88, 37}, 0.65f, -400, 2, 2 * kPi / 3},
};

}  // namespace

std::shared_ptr<PlanetSnotContainer> Chapter1::CreateSnotRotationScale(Vector2 position, float degrees,
                                                                       float scale) {
    auto snot = Node::Create<PlanetSnotContainer>();
    snot->SetPosition(position);
    snot->SetRotation(Radians(degrees));
    snot->SetScale(scale);
    Holder()->AddChild(snot, 0);
    AddDepthDependent(snot);
    return snot;
}

void Chapter1::CreateSprites() {
    for (const SnotPlace& place : kSnots) {
        CreateSnotRotationScale(place.Position, place.Degrees, place.Scale);
    }
    auto background = Node::Create<Sprite>("planets/McPlanet1Background");
    Holder()->AddChild(background, 0);
    SetBackground(background);

    auto roseLight = Node::Create<Sprite>("planets/McPlanetRoseLight");
    Holder()->AddChild(roseLight, 0);
    // The opacities are written as 0 to 255 values divided by 255.
    PulseForever(*roseLight, 50.0f / 255.0f, 3, 155.0f / 255.0f, 3);
    Holder()->AddChild(Node::Create<Sprite>("menu/McRoseForeground"), 0);

    eye_ = Node::Create<Gameplay::PlanetEye>(nullptr, true, Vector2{});
    eye_->SetPosition({10, -10});
    eye_->SetScale(0.9f);
    eye_->SetUpdating(true);
    // Off at start; SetDepth turns them on only while the planet is in front.
    eye_->SetRandomAnimationsEnabled(false);
    Holder()->AddChild(eye_, 0);

    for (const WheelPlace& place : kWheels) {
        auto wheel = Node::Create<MovingRotatingSprite>("menu/McMenuCircleSpikes");
        wheel->SetPosition(place.Position);
        wheel->SetScale(place.Scale);
        wheel->SetSpeed(place.Speed);
        wheel->InitializeSwing(place.Amplitude, place.Phase);
        Holder()->AddChild(wheel, 0);
    }

    foreground_ = Node::Create<Sprite>("planets/McPlanet1Foreground");
    Holder()->AddChild(foreground_, 0);

    auto blur = Node::Create<Sprite>("planets/McChapter1Blur");
    blur->SetScale(1.1f);
    // The blur stays out of the holder and is scaled by 1.1.
    SetBlur(blur);
}

void Chapter1::SetDepth(float value) {
    ChapterItem::SetDepth(value);
    // eye_ is null until CreateSprites has run, so earlier depth changes skip it.
    if (eye_ != nullptr) {
        eye_->SetRandomAnimationsEnabled(InFront(Depth()));
    }
}

}  // namespace Velvane::Screens
