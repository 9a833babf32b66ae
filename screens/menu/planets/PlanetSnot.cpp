/*
 * A tentacle drawn as a LongNeckSprite band from the origin through a middle point to a head; each
 * update moves those points by the planet's depth and puts the eye and flower head on the head.
 */
#include "screens/menu/planets/PlanetSnot.h"

#include <algorithm>
#include <cmath>

#include "engine/visual/Sprite.h"
#include "gameplay/objects/PlanetSnotEye.h"
#include "screens/menu/planets/PlanetParts.h"

namespace Velvane::Screens {

namespace {

using Pelmora2D::Vector2;

constexpr float kBorderWidth = 4;
constexpr float kCurlStep = 10;
// Widths of the band at its root, its middle and its head.
constexpr float kRootWidth = 10;
constexpr float kMiddleWidth = 5;
constexpr float kHeadWidth = 20;

float Length(Vector2 v) {
    return std::sqrt(v.X * v.X + v.Y * v.Y);
}

// Moves from toward to by at most step, taking to when nearer than the step.
Vector2 StepToward(Vector2 from, Vector2 to, float step) {
    const Vector2 delta = to - from;
    const float distance = Length(delta);
    // When from equals to and the step is 0, distance == 0 keeps the division below from dividing
    // by zero.
    if (distance < step || distance == 0) {
        return to;
    }
    return from + delta * (step / distance);
}

Vector2 UnitPerpendicular(Vector2 direction) {
    const float length = Length(direction);
    // A zero direction, as when the head sits on the middle point, falls back to the x axis so the
    // band keeps its width.
    if (length == 0) {
        return {1, 0};
    }
    return Vector2{-direction.Y, direction.X} * (1 / length);
}

}  // namespace

PlanetSnot::PlanetSnot(std::shared_ptr<Gameplay::PlanetSnotEye> eye,
                       std::shared_ptr<Pelmora2D::Visual::Sprite> flowerHead)
    : eye_(std::move(eye)), flowerHead_(std::move(flowerHead)) {
    SetBorderWidth(kBorderWidth);
    eye_->SetPosition(head_);
}

PlanetSnot::~PlanetSnot() = default;

void PlanetSnot::GetPairs(std::vector<PointPair>& pairs) {
    auto add = [&pairs](Vector2 centre, Vector2 direction, float width) {
        // Each pair lies half the width either side of the centre, across the given direction.
        const Vector2 across = UnitPerpendicular(direction) * (width / 2);
        pairs.push_back({centre + across, centre - across});
    };
    add({0, 0}, middle_, kRootWidth);
    // The root and middle pairs both run across the root-to-middle direction, as the root is the
    // origin.
    add(middle_, middle_, kMiddleWidth);
    add(head_, head_ - middle_, kHeadWidth);
}

void PlanetSnot::Update(float dt) {
    if (InFront(depth_)) {
        const float reach = eye_->LookAmount() * GazeReach;
        target_ = Vector2{std::cos(eye_->LookAngle()), std::sin(eye_->LookAngle())} * reach + TargetRest;
        middle_ = StepToward(middle_, MiddleRest, 1);
        // The head steps a fifth of its distance, at most 1: 20 units away it moves 1, 2 units
        // away 0.4.
        head_ = StepToward(head_, target_, std::min(1.0f, Length(target_ - head_) / 5));
    } else if (depth_ > CurlDepth) {
        target_ = CurledHead;
        middle_ = StepToward(middle_, CurledMiddle, kCurlStep);
        head_ = StepToward(head_, CurledHead, kCurlStep);
    } else {
        middle_ = CurledMiddle;
        target_ = CurledHead;
        head_ = CurledHead;
    }
    eye_->SetPosition(head_);
    flowerHead_->SetPosition(head_);
    LongNeckSprite::Update(dt);
}

}  // namespace Velvane::Screens
