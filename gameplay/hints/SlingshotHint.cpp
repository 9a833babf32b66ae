/*
 * Binds to the trampoline within 10 m, retrying each update until one is found. It shows on the
 * first hero contact while the band is not being pulled. A later pull marks the hint hidden and
 * fades it over 1 s.
 */
#include "gameplay/hints/SlingshotHint.h"

#include "gameplay/objects/tentacles/TrampolineBodyClip.h"

namespace Velvane::Gameplay {

using Pelmora2D::Action;

SlingshotHint::SlingshotHint(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                             std::shared_ptr<Content::Hashtable> config)
    : FadeHint(builder, std::move(body), std::move(clip), std::move(config)) {
    // The hint starts disarmed; only a hero touch shows it.
    SetArmed(false);
    InitializeTrampoline();
}

void SlingshotHint::InitializeTrampoline() {
    subject_ = FindFirst<TrampolineBodyClip>(SearchRadius);
    // Nothing found: subject_ stays null and Update searches again next frame.
    if (subject_ == nullptr) {
        return;
    }
    Listen(subject_->DragStartEvent(), Action::Bind<&SlingshotHint::OnStartDrag>(this));
    Listen(subject_->HeroContactEvent(), Action::Bind<&SlingshotHint::OnHeroTouch>(this));
}

void SlingshotHint::Update(float dt) {
    FadeHint::Update(dt);
    if (subject_ == nullptr) {
        InitializeTrampoline();
    }
}

void SlingshotHint::OnHeroTouch() {
    // This runs only through the trampoline's event, so subject_ is set. A touch during a pull is
    // ignored, and shown_ limits showing to once until Restart.
    if (subject_->Dragging() || shown_) {
        return;
    }
    shown_ = true;
    Show();
}

void SlingshotHint::OnStartDrag() {
    // A pull before the hint has shown, or after it is hidden, does nothing.
    if (shown_ && !Hidden()) {
        SetHidden(true);
        Hide(PulledFadeSeconds);
    }
}

void SlingshotHint::Restart() {
    FadeHint::Restart();
    SetArmed(false);
    shown_ = false;
}

}  // namespace Velvane::Gameplay
