/*
 * A vine node whose middle point sways along a random slanted line by a cosine changer's value;
 * each update moves that point and has its LianaSprite band rebuild its vertices from Points().
 */
#include "screens/menu/planets/PlanetLiana.h"

#include <cmath>
#include <numbers>

#include "content/effects/LianaSprite.h"
#include "engine/util/Maths.h"

namespace Velvane::Screens {

namespace {

float Uniform() {
    return static_cast<float>(Pelmora2D::Maths::Random().NextDouble());
}

}  // namespace

PlanetLiana::PlanetLiana(Pelmora2D::Vector2 first, Pelmora2D::Vector2 middle, Pelmora2D::Vector2 last)
    : points_{first / PhysicsScale, middle / PhysicsScale, last / PhysicsScale}, changer_(0, 1, 0, 0.0f) {
    middleRest_ = points_[1];
}

PlanetLiana::~PlanetLiana() = default;

void PlanetLiana::Initialize() {
    Node::Initialize();
    // Band width in [2, 4).
    const float width = Uniform() * 2 + 2;
    strip_ = Node::Create<Content::Effects::LianaSprite>(*this, Pelmora2D::Graphics::Color::White(), width);
    AddChild(strip_, 0);
    constexpr float pi = std::numbers::pi_v<float>;
    // Sway angle in [-30, 30) degrees, as radians.
    swayAngle_ = Uniform() * pi / 3 - pi / 6;
    // The sway reaches back 0.1 to 0.5 and forward 0.1 to 0.5 physics units, at a speed of 0.01 to
    // 0.02.
    const float from = -(Uniform() * 0.4f + 0.1f);
    const float to = Uniform() * 0.4f + 0.1f;
    const float speed = Uniform() * 0.01f + 0.01f;
    changer_ = Pelmora2D::Effects::Easing::CosChanger(from, to, speed);
}

void PlanetLiana::ReduceRange() {
    changer_.SetFrom(changer_.From() / 2);
    changer_.SetTo(changer_.To() / 2);
}

void PlanetLiana::Update(float dt) {
    const float value = changer_.Update(dt);
    points_[1] = middleRest_ + Pelmora2D::Vector2{std::cos(swayAngle_), std::sin(swayAngle_)} * value;
    // strip_ is made in Initialize, so Update must not run before it.
    strip_->RecalculateVertices();
}

}  // namespace Velvane::Screens
