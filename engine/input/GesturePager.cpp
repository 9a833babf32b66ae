/*
 * Follows one captured touch at a time. TouchBegin stores it with the starting Position, TouchMove
 * maps its horizontal offset to pages, TouchEnd picks Target, and Update eases Position toward
 * Target while no touch is followed.
 */
#include "engine/input/GesturePager.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Touch.h"
#include "engine/input/TouchController.h"
#include "engine/util/Maths.h"
#include "engine/util/Numbers.h"

namespace Pelmora2D::Input {

GesturePager::GesturePager(TouchController& controller, float pageWidth)
    : PageWidth(pageWidth), controller_(&controller) {
    controller_->AddListener(*this, 0);
}

GesturePager::~GesturePager() { Dispose(); }

void GesturePager::DisposeCore(bool /*disposing*/) {
    if (controller_->HasListener(*this)) {
        controller_->RemoveListener(*this);
    }
    touch_ = nullptr;
}

void GesturePager::DropLostTouch() {
    if (touch_ != nullptr && !controller_->IsCapturedBy(*touch_, *this)) {
        touch_ = nullptr;
    }
}

bool GesturePager::TouchBegin(Touch& touch) {
    DropLostTouch();
    if (touch_ != nullptr || !Enabled) {
        return false;
    }
    touch_ = &touch;
    startPosition_ = Position;
    return true;
}

bool GesturePager::TouchMove(Touch& touch) {
    if (!Enabled) {
        // Letting go means no end will come: stop following now, and ease to Target again.
        touch_ = nullptr;
        return false;
    }
    // Example: PageWidth 800, start 0, finger 200 units left of where it began: Position = 0 -
    // (-200) / 800 = 0.25.
    Position = startPosition_ - (touch.Position.X - touch.StartPosition.X) / PageWidth;
    float move = touch.Position.X - touch.PreviousPosition.X;
    if (move != 0) {
        direction_ = -Maths::Sign(move);
    }
    return true;
}

void GesturePager::TouchEnd(Touch& touch) {
    touch_ = nullptr;
    if (std::fabs(touch.Position.X - touch.StartPosition.X) < SwipeThreshold) {
        // A short drag goes to the nearest page, with ties to the even one, so 1.5 and 2.5 both
        // give 2.
        Target = Numbers::RoundHalfEvenToInt(Position);
    } else {
        SetTargetPosition();
    }
}

void GesturePager::SetTargetPosition() {
    // Example: Position 1.3 after a leftward move (direction 1) rounds up to 2; after a rightward
    // move, it rounds down to 1.
    Target = Numbers::TruncateToInt(direction_ < 0 ? std::floor(Position) : std::ceil(Position));
    if (MinPage) {
        Target = std::max(Target, *MinPage);
    }
    if (MaxPage) {
        Target = std::min(Target, *MaxPage);
    }
}

void GesturePager::Update(float dt) {
    DropLostTouch();
    if (touch_ != nullptr) {
        return;
    }
    float target = static_cast<float>(Target);
    if (Position != target) {
        // A tenth of the remaining distance per 60 Hz frame, at least MinStep, scaled by dt.
        // Position 0.4, target 1, dt 1/60 gives a step of 0.06.
        float step = std::max(std::fabs(Position - target) / 10, MinStep) * dt * 60;
        Position = Maths::StepTo(Position, target, step);
    }
}

}  // namespace Pelmora2D::Input
