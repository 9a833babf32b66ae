/*
 * Runs the closing credits as a touch listener and a per-frame scroller. Initialize registers with
 * the touch controller, fades in a black dim, and builds one text node. That node holds the title,
 * heading, credit lines and closing line, laid out downward from its origin. Each Update either
 * freezes the scroll while a touch is held, or advances it by the auto climb and the fling
 * velocity, springs it back toward StartPosition..EndPosition, and counts time at or past the end.
 * That count decides whether the text is shown. Touch callbacks follow a single held touch.
 * registered_ ensures the listener is removed only once.
 */
#include "controls/Outro.h"

#include <algorithm>
#include <cmath>

#include "content/config/ScreenConstants.h"
#include "content/tables/Messages.h"
#include "controls/TouchListening.h"
#include "controls/VelvaneLabel.h"
#include "controls/VelvaneLabelUtil.h"
#include "engine/core/Pelmora2DGame.h"
#include "engine/effects/TweeningExtensions.h"
#include "engine/effects/tweening/Tweener.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchController.h"
#include "engine/util/Maths.h"
#include "engine/visual/LayerColor.h"

namespace Velvane::Controls {

namespace Tweens = Pelmora2D::Effects::TweeningExtensions;
using Content::Messages;
using Pelmora2D::Vector2;
using Pelmora2D::Graphics::Color;
using Pelmora2D::Input::Touch;
using Pelmora2D::Visual::Node;

namespace {

constexpr float kSlowScrollSpeed = 15;
constexpr float kFastScrollSpeed = 30;
// Velocities are per thirtieth of a second.
constexpr float kVelocityFrames = 30;
// The springs past either end close a fifth of the excess each update.
constexpr float kSpringShare = 5;
// The fling loses at least 1 and at least a twentieth of itself each update.
constexpr float kVelocityLoss = 20;

// The step toward 0 is the larger of 1 and a twentieth of the size. So 40 loses 2 and 10 loses 1.
void StepVelocityToZero(float& velocity) {
    velocity = Pelmora2D::Maths::StepTo(velocity, 0, std::max(1.0f, std::fabs(velocity) / kVelocityLoss));
}

}  // namespace

float Outro::ScrollSpeed() {
    // The language is fixed for the run.
    return VelvaneLabelUtil::IsEastAsian() ? kFastScrollSpeed : kSlowScrollSpeed;
}

Outro::Outro(bool completed) : completed_(completed) {}

Outro::~Outro() {
    Unregister();
}

void Outro::Initialize() {
    Node::Initialize();
    Pelmora2D::Pelmora2DGame::Instance()->TouchController().AddListener(*this, 0);
    // The flag is set right after registering, so Unregister removes exactly the registration made
    // here.
    registered_ = true;

    dim_ = Node::Create<Pelmora2D::Visual::LayerColor>(
        Color::Black(), Pelmora2D::Pelmora2DGame::LoadSpriteData("menu/whitePixel"));
    dim_->SetOpacityFloat(0);
    Tweens::FadeTo(*dim_, FadeSeconds, DimOpacity);
    AddChild(dim_, 0);

    text_ = Node::Create<Node>();
    // Children are placed relative to this origin. The title is at +160, the heading at -348, and
    // the credit lines start at -390, each 30 below the one before.
    textPosition_ = {Content::ScreenConstants::ScreenCenter.X, StartPosition};
    text_->SetPosition(textPosition_);
    AddChild(text_, 0);

    auto title = VelvaneLabelUtil::CreateMultilineLabel(
        TitleFontSize, completed_ ? Messages::YouDidItKey : Messages::YouTriedHardKey);
    title->SetPosition({0, 160});
    title->SetColor(Color::White());
    text_->AddChild(title, 0);

    auto heading = VelvaneLabelUtil::CreateMultilineLabel(FontSize, Messages::CreditsKey);
    heading->SetPosition({0, -348});
    heading->SetColor(Color::White());
    text_->AddChild(heading, 0);

    nextLine_ = {0, -390};
    for (const Content::CreditLine& line : Messages::EndCredits()) {
        AddCreditsRight(line.Role, line.Name);
    }

    auto closing = VelvaneLabelUtil::CreateLabel(FontSize, Messages::StarsKey, true);
    closing->SetPosition(nextLine_ + Vector2(0, 10));
    closing->SetColor(Color::White());
    text_->AddChild(closing, 0);

    // The text node starts opaque, so marking it visible here makes the first SetTextVisible(true)
    // in Update do nothing instead of starting a fade.
    textVisible_ = true;
    timePastEnd_ = 0;
}

void Outro::AddCreditsRight(std::string_view role, std::string_view name) {
    const struct {
        std::string_view Key;
        float AnchorX;
        float Offset;
    } columns[] = {{role, 1, -ColumnGap}, {name, 0, ColumnGap}};
    for (const auto& column : columns) {
        // An empty key only skips its label. The line still advances, so two empty keys make a
        // blank line.
        if (column.Key.empty()) {
            continue;
        }
        auto label = VelvaneLabelUtil::CreateLabel(FontSize, column.Key, true);
        label->SetColor(Color::White());
        label->SetAnchor({column.AnchorX, 0.5f});
        label->SetLineAnchor(std::nullopt);
        label->SetPosition(nextLine_ + Vector2(column.Offset, 0));
        text_->AddChild(label, 0);
    }
    NextLine();
}

void Outro::SetTextVisible(bool value) {
    if (value == textVisible_) {
        return;
    }
    textVisible_ = value;
    // Any running fade is removed first, so a quick reversal starts from the current opacity
    // rather than competing with the older tween.
    text_->Tweener().Clean();
    Tweens::FadeTo(*text_, FadeSeconds, value ? 1.0f : 0.0f);
}

void Outro::Update(float dt) {
    Node::Update(dt);
    if (heldTouch_ != nullptr) {
        // While a touch is held, only the drag moves the text, and the end timer restarts.
        // Releasing after the end therefore gives another EndHoldSeconds of reading.
        timePastEnd_ = 0;
    } else {
        float& scroll = textPosition_.Y;
        if (scroll < EndPosition) {
            // The climb stops at EndPosition. At speed 15 and a dt of 1/60, the text rises 0.25
            // units a frame.
            scroll += dt * ScrollSpeed();
        }
        // The velocity is in units per thirtieth of a second. So a velocity of 10 over a dt of
        // 1/60 moves the text 5 units.
        scroll += dt * velocity_ * kVelocityFrames;
        StepVelocityToZero(velocity_);
        float correction = 0;
        // The spring closes a fifth of the excess. For a scroll of 800, the correction is (760 -
        // 800) / 5 = -8, giving 792.
        if (scroll < StartPosition) {
            correction = (StartPosition - scroll) / kSpringShare;
        } else if (scroll > EndPosition) {
            correction = (EndPosition - scroll) / kSpringShare;
        }
        // This is tested before the spring pulls the scroll back, so overscroll past the end also
        // counts toward the hold.
        if (scroll >= EndPosition) {
            timePastEnd_ += dt;
        }
        if (correction != 0) {
            scroll += correction;
            // Velocity decays a second time on updates spent past either end, so flings into the
            // springs die out faster.
            StepVelocityToZero(velocity_);
        }
    }
    // After more than EndHoldSeconds at the end, the text fades out. A new touch resets the timer,
    // and the next update fades the text back in.
    SetTextVisible(timePastEnd_ <= EndHoldSeconds);
    text_->SetPosition(textPosition_);
}

Vector2 Outro::TouchPoint(const Touch& touch) {
    // Where the credits node itself is placed; off stage this fails with the engine's error.
    Node* frame = Parent() != nullptr ? Parent() : this;
    return frame->GlobalToLocal(touch.Position, true);
}

bool Outro::TouchBegin(Touch& touch) {
    if (heldTouch_ != nullptr) {
        return false;
    }
    // Only one touch is held at a time, and a second one is not claimed. Taking a touch stops any
    // running fling.
    velocity_ = 0;
    heldTouch_ = &touch;
    lastTouch_ = TouchPoint(touch);
    return true;
}

bool Outro::TouchMove(Touch& touch) {
    RefreshTouchPosition(touch);
    return true;
}

void Outro::RefreshTouchPosition(Touch& touch) {
    // Moves of touches other than the held one are ignored.
    if (&touch != heldTouch_) {
        return;
    }
    const Vector2 point = TouchPoint(touch);
    const float difference = point.Y - lastTouch_.Y;
    // The text follows the full drag, but the velocity is clamped. A 150 unit jump in one move
    // still flings at only 100.
    velocity_ = std::clamp(difference, -MaxVelocity, MaxVelocity);
    textPosition_.Y += difference;
    lastTouch_ = point;
}

void Outro::TouchEnd(Touch& touch) {
    if (&touch == heldTouch_) {
        // Only the held touch's end releases it, and a release keeps the last velocity as a fling.
        heldTouch_ = nullptr;
    }
}

void Outro::Unregister() {
    // Both the destructor and DisposeCore call this, so the guard makes the second call do
    // nothing.
    if (!registered_) {
        return;
    }
    registered_ = false;
    StopListeningToTouches(*this);
}

void Outro::DisposeCore(bool disposing) {
    Node::DisposeCore(disposing);
    if (disposing) {
        Unregister();
    }
}

}  // namespace Velvane::Controls
