/*
 * Drives the ending rose's look from the lights it receives and the level's clock. The constructor
 * makes the body kinematic, parks the movie on frame 0 in black, and registers the rose with the
 * play screen and the builder. ApplyBonus raises the brightness rate and, on the first light only,
 * schedules Start. Start sets the start time, and from then on Update eases the frames open (and,
 * for a lost rose, closed again) and recolours the clip each update. DropTear is independent of
 * that schedule.
 */
#include "gameplay/finale/EndRoseBodyClip.h"

#include <box2d/b2_body.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Pelmora2DGame.h"
#include "engine/graphics/Color.h"
#include "engine/util/Exceptions.h"
#include "engine/util/Maths.h"
#include "engine/visual/MovieClip.h"
#include "gameplay/level/LevelBuilderBase.h"
#include "gameplay/screen/VelvaneGame.h"
#include "progress/UserData.h"
#include "progress/XBoxUtil.h"

namespace Velvane::Gameplay {

using Pelmora2D::Vector2;
using Pelmora2D::Graphics::Color;
using Pelmora2D::Visual::MovieClip;

namespace {

// Where lights fly relative to the clip: the closed rose's head, and how far it moves once open.
const Vector2 kBonusOffset{28, 78};
const Vector2 kOpenBonusShift{-20, 20};
constexpr float kOscillatorFrom = -0.1f;
constexpr float kOscillatorTo = 0;
constexpr float kOscillatorSpeed = 0.05f;

// Throws InvalidCastException rather than return null, so clip_ is never null after construction.
std::shared_ptr<MovieClip> RoseMovieClip(const BodyClip::NodePtr& clip) {
    auto movie = std::dynamic_pointer_cast<MovieClip>(clip);
    if (!movie) {
        throw Pelmora2D::InvalidCastException("Unable to cast the item's clip to type 'MovieClip'.");
    }
    return movie;
}

}  // namespace

EndRoseBodyClip::EndRoseBodyClip(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                                 std::shared_ptr<Content::Hashtable> config)
    : StickyBodyClip(builder, std::move(body), std::move(clip), std::move(config)),
      oscillator_(kOscillatorFrom, kOscillatorTo, kOscillatorSpeed) {
    // Kinematic, so forces and collisions do not move the rose; an item without a body skips this.
    if (Body()) {
        Body().SetType(b2_kinematicBody);
    }
    clip_ = RoseMovieClip(Clip());
    // Only the X scale is read, and it is applied to both axes.
    const float scale = clip_->ScaleX() / ScaleDivisor;
    clip_->SetScale(scale);
    VelvaneGame& game = Game();
    game.SetEndRose(this);
    // Rewind with no repeat parks the clip on frame 0 immediately; afterwards the rose drives its
    // frames manually.
    clip_->Player().SetRewind(true);
    clip_->Player().SetRepeat(false);
    saved_ = game.Progress().RoseSaved();
    if (!saved_) {
        // A lost rose can only reach part of its frames; for example, a max frame of 100 becomes
        // 55, and every later use of MaxFrame sees the shortened value.
        clip_->Player().SetMaxFrame(clip_->Player().MaxFrame() * LostOpenShare);
    }
    duration_ = saved_ ? SavedDuration : LostDuration;
    // Starts black; Update replaces this colour on every update.
    clip_->SetColor(Color::Black());
    builder.SetObjectById("rose", this);
}

void EndRoseBodyClip::ApplyBonus() {
    // Only the first light schedules Start; later lights only raise the rate.
    if (!started_) {
        started_ = true;
        Schedule(Pelmora2D::Action::Bind<&EndRoseBodyClip::Start>(this),
                 saved_ ? SavedStartDelay : LostStartDelay);
    }
    const auto& player = clip_->Player();
    // The floor is 0.03 within 8 frames of the last frame and 0.01 otherwise. For example, a rate
    // of -0.05 on a closed rose becomes max(-0.047, 0.01) = 0.01.
    const float least = std::abs(player.CurrentFrame() - player.MaxFrame()) < OpenFrames ? OpenBonusRate
                                                                                           : ClosedBonusRate;
    rate_ = std::max(rate_ + BonusRateStep, least);
}

void EndRoseBodyClip::Start() {
    startTime_ = Game().PlayTime();
}

Vector2 EndRoseBodyClip::BonusTarget() {
    const auto& player = clip_->Player();
    // The shift grows with the opened share; at half open it is (-10, 10), so the target is the
    // position plus (18, 88).
    return clip_->Position() + kBonusOffset + kOpenBonusShift * (player.CurrentFrame() / player.MaxFrame());
}

void EndRoseBodyClip::Update(float dt) {
    StickyBodyClip::Update(dt);
    auto& player = clip_->Player();
    // A start time of 0 means Start has not run yet, so the frames stay where they are.
    if (startTime_ != 0) {
        // Progress is clamped to [0, 1]; with a duration of 4 s and 2 s elapsed it is 0.5. While
        // wilting, the same eased frame is counted down from the last frame.
        const float progress = std::min(1.0f, std::max(0.0f, (Game().PlayTime() - startTime_) / duration_));
        const float frame = Pelmora2D::Maths::EaseInOut(progress, player.MaxFrame());
        player.SetCurrentFrame(wilting_ ? player.MaxFrame() - frame : frame);
        if (player.CurrentFrame() == player.MaxFrame()) {
            if (saved_) {
                // The flag limits the "little_prince" award to a single call.
                if (!prizeGiven_) {
                    XBoxUtil::AwardAchievement("little_prince");
                    prizeGiven_ = true;
                }
            } else if (!wilting_) {
                // The lost rose closes again over the same time.
                wilting_ = true;
                // The clock restarts so the closing runs over the same duration. Because wilting_
                // is now set, this branch is not entered again.
                startTime_ = Game().PlayTime();
            }
        }
    }
    if (wilting_) {
        // While wilting the light only falls, by 0.002 per update; the colour clamp below keeps
        // the factor from going below 0.
        light_ -= WiltStep;
    } else {
        if (prizeGiven_) {
            // A saved rose at its last frame keeps a rate of 0.05, so its light reaches 1 within
            // 20 updates.
            rate_ = SavedRate;
        } else {
            if (std::abs(player.CurrentFrame() - player.MaxFrame()) > OpenFrames) {
                // Away from the open frames the rate sinks by 0.0005 per update and is then held
                // in [-0.05, 0.035].
                rate_ -= RateDecay;
            }
            rate_ = std::clamp(rate_, MinRate, MaxRate);
        }
        light_ = std::min(1.0f, std::max(0.0f, light_ + rate_));
    }
    oscillator_.Update(dt);
    // The oscillator swings between -0.1 and 0, so the rose pulses slightly darker than its light.
    // The factor is capped at 0.98.
    clip_->SetColor(Color::White() * std::min(MaxColorFactor, std::max(0.0f, oscillator_.Value() + light_)));
}

void EndRoseBodyClip::DropTear() {
    // Each call loads a new tear that plays once, starts at the rose's position on layer 0, and
    // replaces any earlier tear_.
    tear_ = Pelmora2D::Visual::Node::Create<MovieClip>(Pelmora2D::Pelmora2DGame::LoadMovieClipData("chapter5/McTear"));
    tear_->Player().SetRepeat(false);
    tear_->SetPosition(clip_->Position());
    Game().LevelLayer()->AddChild(tear_, 0);
    tear_->Player().SetSpeed(TearSpeed);
}

}  // namespace Velvane::Gameplay
