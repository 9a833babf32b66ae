/*
 * Builds the second planet: five springs, two added before the background and three after, plus
 * energy particles, a white smoke system and a moon. Each spring's max-bounce event calls
 * OnSpringSpit, which takes a hidden smoke particle and launches it from the spring's tip along
 * the spring's axis. Chapter4 reuses CreateBouncingSprite, CreateSmoke and the tip hook.
 */
#include "screens/menu/planets/Chapter2.h"

#include <cmath>
#include <numbers>

#include "content/effects/particles/GravityParticle.h"
#include "content/effects/particles/ParticleSystem.h"
#include "content/effects/particles/WhiteSmoke.h"
#include "engine/visual/Sprite.h"
#include "screens/menu/planets/BouncingSprite.h"
#include "screens/menu/planets/PlanetEnergy.h"
#include "screens/menu/planets/PlanetParts.h"
#include "screens/menu/planets/PlanetSatellite.h"

namespace Velvane::Screens {

namespace {

using Pelmora2D::Vector2;
using Pelmora2D::Visual::Node;
using Pelmora2D::Visual::Sprite;

// The smoke sits above the springs and energy at layer 0 and the moon at layer 1.
constexpr int kSmokeLayer = 100;

}  // namespace

std::shared_ptr<BouncingSprite> Chapter2::CreateBouncingSprite(const std::string& art, float degrees,
                                                               Vector2 position, float scale) {
    auto spring = Node::Create<BouncingSprite>(art);
    spring->SetRotation(Radians(degrees));
    spring->SetPosition(position);
    spring->SetScale(scale);
    spring->MaxBounceEvent().AddListener(
        Pelmora2D::ActionOf<BouncingSprite*>::Bind<&Chapter2::OnSpringSpit>(this));
    Holder()->AddChild(spring, 0);
    // Registers the spring so that its Update, which drives the swing and raises the event, runs.
    AddUpdatingNode(spring);
    return spring;
}

void Chapter2::CreateSmoke(const std::string& art) {
    smoke_ = Node::Create<Content::Effects::WhiteSmoke>(art, SmokeCount);
    // All particles start hidden, and each puff takes one of them.
    smoke_->HideAllParticles();
    smoke_->Fade = 70;
    smoke_->Growth = 1;
    smoke_->MaxAlpha = 180;
    smoke_->Gravity = {0, 10};
    smoke_->StartScale = 1.2f;
    smoke_->StartScaleVariance = 0.3f;
    AddFading(smoke_);
    Holder()->AddChild(smoke_, kSmokeLayer);
}

void Chapter2::CreateSprites() {
    CreateBouncingSprite("planets/McPlanetSpringBack", 45, {-69, 26}, 0.8f);
    CreateBouncingSprite("planets/McPlanetSpringBack", -150, {26, -73}, 0.7f);
    auto background = Node::Create<Sprite>("planets/McPlanet2Background");
    Holder()->AddChild(background, 0);
    SetBackground(background);
    CreateBouncingSprite("planets/McPlanetSpringView", -50, {70, 35}, 0.9f);
    CreateBouncingSprite("planets/McPlanetSpringView", -190, {-14, -74}, 0.9f);
    CreateBouncingSprite("planets/McPlanetSpringView", 90, {-78, -3}, 0.8f);

    std::shared_ptr<Content::Effects::ParticleSystem> energy = MakePlanetParticles("common/McEnergyBall");
    energy->SetScale(0.55f);
    Holder()->AddChild(energy, 0);
    AddFading(energy);
    AddUpdating(std::make_shared<PlanetEnergy>(*energy, Vector2{-136, -92}));

    CreateSmoke("common/McWhiteSmoke");

    auto moon = Node::Create<PlanetSatellite>();
    Holder()->AddChild(moon, 1);
    AddFading(moon);
    AddUpdatingNode(moon);

    SetBlur(Node::Create<Sprite>("planets/McChapter2Blur"));
}

void Chapter2::OnSpringSpit(BouncingSprite* spring) {
    // Only the front planet puffs; smoke_ is null until CreateSmoke has run.
    if (!InFront(Depth()) || smoke_ == nullptr) {
        return;
    }
    std::shared_ptr<Content::Effects::Particle> puff = smoke_->AddOrGetInvisible();
    // The tip is scaled per axis by the current stretch: (0, 43) at a y scale of 0.864 lands about
    // 37.2 out.
    const Vector2 tip = SpringTip() * spring->ScaleVec();
    const float c = std::cos(spring->Rotation());
    const float s = std::sin(spring->Rotation());
    // Rotates the tip by the spring's angle; at a quarter turn, (0, 43) becomes (-43, 0).
    puff->SetPosition(spring->Position() + Vector2{tip.X * c - tip.Y * s, tip.X * s + tip.Y * c});
    // Rotating +y by the angle gives (-sin, cos), the same as (cos, sin) of the angle plus a
    // quarter turn, so puffs leave in the tip's direction.
    const float heading = spring->Rotation() + std::numbers::pi_v<float> / 2;
    // The cast is unchecked, so every smoke particle must be a GravityParticle.
    static_cast<Content::Effects::GravityParticle&>(*puff).SetVelocity(
        Vector2{std::cos(heading), std::sin(heading)} * PuffSpeed);
}

}  // namespace Velvane::Screens
