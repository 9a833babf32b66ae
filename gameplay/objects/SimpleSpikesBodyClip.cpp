/*
 * Spikes explode ISpikesDestroyable bodies that touch them. After each kill, the movie clip plays
 * through once, and once RetractDelay of play time has passed, Update re-arms the spikes and
 * restarts the view with rewind set. The constructor swaps in the view variant for the chapter's
 * look and arms the spikes. armed_ is cleared by a kill and set again by RunActions, which also
 * starts the circle spikes' breathing. Circle spikes keep their view apart from the body: it
 * drifts around its start point, steering back toward it.
 */
#include "gameplay/objects/SimpleSpikesBodyClip.h"

#include <algorithm>

#include "content/catalog/ClipCatalog.h"
#include "content/effects/RandomDraw.h"
#include "engine/effects/easing/Curves.h"
#include "engine/effects/tweening/Tween.h"
#include "engine/util/Exceptions.h"
#include "engine/util/Maths.h"
#include "engine/util/VectorUtil.h"
#include "engine/visual/MovieClip.h"
#include "engine/visual/NodeValues.h"
#include "gameplay/ISpikesDestroyable.h"
#include "gameplay/hero/HeroBodyClip.h"
#include "gameplay/objects/balloon/BaloonBodyClip.h"
#include "gameplay/level/ItemValues.h"
#include "gameplay/level/LevelBuilderBase.h"
#include "gameplay/physics/FarseerUtil.h"
#include "gameplay/physics/PhysicsContact.h"
#include "gameplay/screen/VelvaneGame.h"

namespace Velvane::Gameplay {

using Content::Effects::IPlayScreen;
using Content::Effects::NextFloat;
using Pelmora2D::Vector2;
using Pelmora2D::Effects::Easing::Cubic;
using Pelmora2D::Effects::Easing::EasingFunction;
using Pelmora2D::Effects::Tweening::RepeatForever;
using Pelmora2D::Effects::Tweening::Sequence;
using Pelmora2D::Visual::NodeValues;

namespace {

constexpr float Pi = 3.1415927f;
constexpr float TwoPi = 6.2831855f;
// The longest drift step, seconds: a long frame does not fling the view away.
constexpr float MaxDriftStep = 1.0f / 30.0f;

}  // namespace

SimpleSpikesBodyClip::SimpleSpikesBodyClip(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                                           std::shared_ptr<Content::Hashtable> config)
    : VelvaneBodyClip(builder, std::move(body), std::move(clip), std::move(config)) {
    const std::string viewType = ItemValues::GetText(Config(), "viewType");
    // Any viewType containing "Circle" makes circle spikes.
    isCircle_ = viewType.find("Circle") != std::string::npos;
    VelvaneGame& game = Game();
    std::optional<std::string> suffix = VariantSuffix(game.ChapterIndex(), game.IsBlack(), game.IsWhite());
    // The clip is replaced only when a suffix applies; for example, a viewType V becomes V_6 in
    // the last chapter.
    if (suffix && Clip()) {
        SetClip(
            LevelBuilderBase::ReplaceClipWithNode(*Clip(), Content::ClipCatalog::Create(viewType + *suffix)));
    }
    if (Clip()) {
        // The movie clip stays still until a kill turns updating on.
        Clip()->SetUpdating(false);
        // origin_ is the point the circle view drifts around, and baseScale_ is the scale the
        // breathing multiplies.
        origin_ = Clip()->Position();
        baseScale_ = Clip()->ScaleX();
    }
    // Starts a full RetractDelay in the past, so a retract wait would already be over at play time
    // 0.
    lastKillTime_ = -RetractDelay;
    RunActions();
}

std::optional<std::string> SimpleSpikesBodyClip::VariantSuffix(int chapterIndex, bool black, bool white) {
    // Order matters: black and valentine come first, then the chapters, so a white game in the
    // last chapter gets "_6", not "White".
    if (black || chapterIndex == IPlayScreen::ValentineChapterIndex) {
        return std::nullopt;
    }
    if (chapterIndex == IPlayScreen::LastChapterIndex) {
        return "_6";
    }
    if (chapterIndex == IPlayScreen::FourthLookChapterIndex) {
        return "_5";
    }
    return white ? "White" : "Black";
}

void SimpleSpikesBodyClip::RunActions() {
    // The guard keeps a second breath tween from starting while the spikes are armed. armed_ is
    // set even for spikes that are not circles, so kills are tracked for those too.
    if (armed_) {
        return;
    }
    armed_ = true;
    if (!isCircle_ || !Clip()) {
        return;
    }
    // Drift is 2..3 units a second in a random heading, turning at 0.8..1.2 rad/s. Breathing goes
    // between 0.95..0.98 and 1.02..1.05 of the base scale, taking 2..3 s for each half.
    driftSpeed_ = 2 + NextFloat();
    heading_ = TwoPi * NextFloat();
    turnRate_ = 0.8f + 0.4f * NextFloat();
    const float shrink = 0.95f + 0.03f * NextFloat();
    const float swell = 1.02f + 0.03f * NextFloat();
    const float seconds = 2 + NextFloat();
    const EasingFunction easing(&Cubic::EaseInOutFunction);
    Sequence* breath = Sequence::New(Clip().get());
    breath->Append(seconds).Tween(NodeValues::Scale(), shrink * baseScale_, easing);
    breath->Append(seconds).Tween(NodeValues::Scale(), swell * baseScale_, easing);
    // It loops until a kill cleans the clip's tweener.
    Clip()->Tweener().Start(RepeatForever::New(breath), std::nullopt);
}

void SimpleSpikesBodyClip::Update(float dt) {
    VelvaneBodyClip::Update(dt);
    // Once RetractDelay of play time has passed since the last kill, the spikes re-arm and the
    // stopped view plays again with rewind set.
    if (!armed_ && Game().PlayTime() - lastKillTime_ >= RetractDelay) {
        RunActions();
        Pelmora2D::Visual::MovieClip& view = ViewClip();
        view.SetRewind(true);
        view.SetStoped(false);
    }
    if (isCircle_ && armed_ && Clip()) {
        Drift(dt);
    }
}

void SimpleSpikesBodyClip::Drift(float dt) {
    // Example: a 0.1 s frame is treated as 1/30 s.
    const float t = std::min(dt, MaxDriftStep);
    const Vector2 position = Clip()->Position();
    // The angle toward origin_ is brought within half a turn of heading_, so the turn takes the
    // shorter way.
    const float home = Pelmora2D::Maths::SimplifyAngle(Pelmora2D::VectorUtil::Atan2(origin_ - position),
                                                       heading_ - Pi, TwoPi);
    // The heading turns by at most turnRate_ * t per step at a constant speed, so the view loops
    // around origin_ instead of settling on it.
    heading_ = Pelmora2D::Maths::StepTo(heading_, home, t * turnRate_);
    Clip()->SetPosition(position + Pelmora2D::VectorUtil::ToVector(t * driftSpeed_, heading_));
}

void SimpleSpikesBodyClip::UpdatePosition() {
    // Circle spikes skip the base position update, so it does not override the drifting view.
    if (!isCircle_) {
        VelvaneBodyClip::UpdatePosition();
    }
}

void SimpleSpikesBodyClip::OnCollisionStartPoint(const BodyHandle& other, PhysicsContact& contact) {
    auto* victim = dynamic_cast<ISpikesDestroyable*>(other.UserData());
    // Sensor contacts and bodies that cannot be destroyed by spikes are ignored.
    if (victim == nullptr || FarseerUtil::IsSensor(contact)) {
        return;
    }
    if (auto* hero = dynamic_cast<HeroBodyClip*>(victim)) {
        // A restarting hero, or one whose snot is disabled, is spared.
        if (hero->Restarting() || !hero->SnotEnabled()) {
            return;
        }
    }
    if (auto* balloon = dynamic_cast<BaloonBodyClip*>(victim); balloon != nullptr && !balloon->CanDie()) {
        return;
    }
    victim->Explode();
    // The view plays forward once from where it is, and cleaning the tweener ends the breathing.
    // Clearing armed_ lets Update re-arm after RetractDelay.
    Pelmora2D::Visual::MovieClip& view = ViewClip();
    view.SetUpdating(true);
    view.SetRewind(false);
    view.SetRepeat(false);
    view.SetStoped(false);
    view.Tweener().Clean();
    lastKillTime_ = Game().PlayTime();
    armed_ = false;
}

// The body-clip factory admits spikes only with a movie clip, before and after the chapter's look;
// the error here is for spikes made without it.
Pelmora2D::Visual::MovieClip& SimpleSpikesBodyClip::ViewClip() const {
    // A null clip also fails the cast and throws.
    auto* view = dynamic_cast<Pelmora2D::Visual::MovieClip*>(Clip().get());
    if (view == nullptr) {
        throw Pelmora2D::InvalidCastException("Unable to cast the spikes' view to type 'MovieClip'.");
    }
    return *view;
}

}  // namespace Velvane::Gameplay
