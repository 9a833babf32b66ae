/*
 * Drives a fly over a grass tuft. Every random draw happens at construction, after the draws of
 * the base. Each update records the tuft's height once, picks a target from the start point, the
 * wind at the fly's place in the wave, a sine bob on the base's phase and how far the tuft has
 * risen. While a dart runs, it shifts that target by the dart's step. The base then does the
 * stepping.
 */
#include "content/effects/FlyController.h"

#include <cmath>

#include "content/effects/IGroundSegment.h"
#include "content/effects/IPlayScreen.h"
#include "content/effects/RandomDraw.h"
#include "content/effects/WindManager.h"
#include "content/effects/grass/GrassController.h"
#include "engine/util/Exceptions.h"
#include "engine/util/Maths.h"

namespace Velvane::Content::Effects {

using Pelmora2D::Vector2;

namespace {

float ScaleOrDrawn(std::optional<float> scale) {
    // Runs as an argument to the base constructor, so this draw comes before every draw the base
    // makes.
    return scale ? *scale : NextFloat() * 0.40000004f + 0.8f;
}

}  // namespace

FlyController::FlyController(IPlayScreen* game, IGroundSegment* part, Pelmora2D::Visual::NodePtr node,
                             std::optional<float> scale, std::optional<float> range)
    : FlyBase(std::move(node), ScaleOrDrawn(scale)), game_(game), part_(part) {
    if (game_ == nullptr) {
        throw Pelmora2D::ArgumentNullException("game");
    }
    const float sideways = NextFloat() * 20 + 10;
    const float up = NextFloat() * 20 + 30;
    flightStep_ = {sideways, up};
    const float h = range ? *range : 0.5f;
    // With the default h of 0.5, the fly's place in the wind wave falls between −0.5 and 0.5.
    windOffset_ = NextFloat() * 2 * h - h;
    windAmplitude_ = NextFloat() * 10 + 10;
    bobAmplitude_ = NextFloat() * 25 - 5;
}

std::optional<float> FlyController::TuftY() const {
    if (part_ == nullptr || part_->Grass() == nullptr || !part_->Grass()->Grass()) {
        return std::nullopt;
    }
    return part_->Grass()->Grass()->Y();
}

Vector2 FlyController::ChooseTarget() const {
    const std::optional<float> tuft = TuftY();
    // For example, a tuft now at 120 that was at 100 on the first update adds 20. Before that
    // first update, or with no grass, it adds 0.
    const float carried = tuft && grassBaseY_ != -1 ? *tuft - grassBaseY_ : 0.0f;
    return {StartPosition().X + windAmplitude_ * game_->Wind().GetWind(windOffset_),
            StartPosition().Y + static_cast<float>(std::sin(static_cast<double>(Phase()))) * bobAmplitude_ +
                carried};
}

void FlyController::Update(float dt) {
    // Records the tuft's height only once, at the first update that finds grass.
    if (grassBaseY_ == -1) {
        if (std::optional<float> tuft = TuftY()) {
            grassBaseY_ = *tuft;
        }
    }
    Vector2 target = ChooseTarget();
    if (flightDirection_ != 0) {
        target.X += static_cast<float>(flightDirection_) * flightStep_.X;
        target.Y += flightStep_.Y;
        // The speed is set so that the base's step scales with the distance still to cover; a fly
        // 45 units off in y with a step of 30 gets a speed of 1.5. That speed stays in place after
        // the dart ends, until InitParams draws a new one.
        SetSpeed(std::fabs(FlyNode()->Y() - target.Y) / flightStep_.Y);
        flightTime_ -= dt;
        // The dart's time runs down by dt, and the fly goes back to resting once the time reaches
        // 0 or less.
        if (flightTime_ <= 0) {
            flightDirection_ = 0;
        }
    }
    SetTarget(target);
    FlyBase::Update(dt);
}

}  // namespace Velvane::Content::Effects
