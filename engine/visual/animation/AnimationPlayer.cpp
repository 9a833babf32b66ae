#include "engine/visual/animation/AnimationPlayer.h"

#include <cmath>

#include "engine/core/GameConfig.h"
#include "engine/core/Pelmora2DGame.h"
#include "engine/util/Maths.h"
#include "engine/visual/Node.h"
#include "engine/visual/animation/AnimationUtil.h"

namespace Pelmora2D::Visual::Animation {

namespace {

// The gap between the exclusive end of the frames and the last playable position.
constexpr float kEndGap = 0.0001f;
constexpr float kDefaultFrameRate = 30;

AnimationPlayer::FrameRateSource& FrameRateSourceSlot() {
    static AnimationPlayer::FrameRateSource source;
    return source;
}

// value brought into [lo, hi]; not a number gives lo, and lo wins when lo > hi.
float ClampLowFirst(float value, float lo, float hi) noexcept {
    if (value > hi) {
        value = hi;
    }
    return value >= lo ? value : lo;
}

}  // namespace

AnimationPlayer::AnimationPlayer(Node& node, IAnimatedNode& animated)
    : node_(node),
      animated_(animated),
      maxFrame_(static_cast<float>(animated.TotalFrames()) - kEndGap),
      frameRate_(ConfiguredFrameRate()),
      syncToParent_(AnimationUtil::ReadBoolean(node.Config(), "syncToParent").value_or(false)) {}

float AnimationPlayer::ConfiguredFrameRate() {
    const FrameRateSource& source = FrameRateSourceSlot();
    if (source) {
        return source();
    }
    const Pelmora2DGame* game = Pelmora2DGame::Instance();
    return game != nullptr && game->HasConfig() ? game->Config().AnimationFrameRate : kDefaultFrameRate;
}

void AnimationPlayer::SetFrameRateSource(FrameRateSource source) { FrameRateSourceSlot() = std::move(source); }

void AnimationPlayer::SetCurrentFrame(float value) {
    if (value == currentFrame_) {
        return;
    }
    if (std::isnan(value)) {
        // A play head that is not a number restarts at the first playable frame.
        value = minFrame_;
    }
    if ((value > maxFrame_ || value < minFrame_) && !repeat_) {
        value = ClampLowFirst(value, minFrame_, maxFrame_);
        stoped_ = true;
    }
    currentFrame_ = Wrap(value);
}

float AnimationPlayer::Wrap(float value) const noexcept {
    if (value >= minFrame_ && value <= maxFrame_) {
        return value;
    }
    // One remainder with the period MaxFrame - MinFrame in place of stepping period by period: no
    // value can keep the wrap going (a huge step, an infinite one, or a period of 0 or less when
    // the bounds were set across each other or the node has no frames).
    const float period = maxFrame_ - minFrame_;
    if (!std::isfinite(value) || !(period > 0) || !std::isfinite(period)) {
        return minFrame_;
    }
    float wrapped = minFrame_ + Maths::ModPositive(value - minFrame_, period);
    // Rounding may land a hair outside; the bounds themselves are playable.
    return ClampLowFirst(wrapped, minFrame_, maxFrame_);
}

void AnimationPlayer::SetMinFrame(float value) {
    value = ClampLowFirst(value, 0, static_cast<float>(animated_.TotalFrames()) - 1);
    if (value == minFrame_) {
        return;
    }
    minFrame_ = value;
    // At least one whole frame stays playable, and whole(MaxFrame) stays a frame index.
    if (maxFrame_ < minFrame_ + 1 - kEndGap) {
        maxFrame_ = minFrame_ + 1 - kEndGap;
    }
    if (minFrame_ > currentFrame_) {
        SetCurrentFrame(minFrame_);
    }
}

void AnimationPlayer::SetMaxFrame(float value) {
    value = ClampLowFirst(value, 1, static_cast<float>(animated_.TotalFrames()));
    maxFrame_ = value - kEndGap;
    if (currentFrame_ > maxFrame_) {
        SetCurrentFrame(maxFrame_);
    }
}

void AnimationPlayer::Reset() {
    maxFrame_ = static_cast<float>(animated_.TotalFrames()) - kEndGap;
    minFrame_ = 0;
    currentFrame_ = 0;
    speed_ = 1;
    rewind_ = false;
    repeat_ = true;
    stoped_ = false;
}

void AnimationPlayer::Update(float dt) {
    if (syncToParent_) {
        if (auto* parent = dynamic_cast<IAnimatedNode*>(node_.Parent())) {
            SetCurrentFrame(parent->CurrentFrame());
            return;
        }
    }
    if (stoped_) {
        return;
    }
    const float direction = rewind_ ? -1.0f : 1.0f;
    const float value = currentFrame_ + direction * (dt * frameRate_ * speed_);
    SetCurrentFrame(value);
    if ((value > maxFrame_ && !rewind_) || (value < minFrame_ && rewind_)) {
        endEvent_.SendEvent();
    }
}

}  // namespace Pelmora2D::Visual::Animation
