/*
 * Makes clicks from raw touches for things that are not buttons. The constructor registers with
 * the game's touch controller, and Remove or the destructor unregisters it. starts_ maps each
 * claimed touch to where it began. TouchMove drops a touch once KeepsTouch fails, and TouchEnd
 * raises Click for the touches still held.
 */
#include "controls/ClickListener.h"

#include "controls/TouchListening.h"
#include "engine/core/Pelmora2DGame.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchController.h"

namespace Velvane::Controls {

using Pelmora2D::Input::Touch;

ClickListener::ClickListener(int priority) {
    Pelmora2D::Pelmora2DGame::Instance()->TouchController().AddListener(*this, priority);
    // Marks the registration so that Remove unregisters only once.
    registered_ = true;
}

ClickListener::~ClickListener() {
    Remove();
}

void ClickListener::Remove() {
    if (!registered_) {
        return;
    }
    registered_ = false;
    StopListeningToTouches(*this);
}

bool ClickListener::WithinTolerance(const Touch& touch, Pelmora2D::Vector2 start) const {
    return Pelmora2D::Vector2::Distance(touch.Position, start) <= tolerance_;
}

bool ClickListener::KeepsTouch(const Touch& touch, Pelmora2D::Vector2 start) const {
    return WithinTolerance(touch, start);
}

bool ClickListener::TouchBegin(Touch& touch) {
    // Claims every touch offered; a second begin for the same touch overwrites its start.
    starts_[&touch] = touch.Position;
    return true;
}

bool ClickListener::TouchMove(Touch& touch) {
    auto found = starts_.find(&touch);
    if (found == starts_.end()) {
        // Not one of ours (never begun here): let it go.
        return false;
    }
    // With tolerance 20, a touch 25 units from its start is erased, and its end is then ignored.
    if (!KeepsTouch(touch, found->second)) {
        starts_.erase(found);
        return false;
    }
    return true;
}

void ClickListener::TouchEnd(Touch& touch) {
    auto found = starts_.find(&touch);
    if (found == starts_.end()) {
        return;
    }
    starts_.erase(found);
    if (IsEnabled()) {
        click_.SendObject(&touch);
        // Also sends the parameterless event, for listeners that take no touch.
        click_.Pelmora2D::Events::EventSender<>::SendEvent();
    }
}

}  // namespace Velvane::Controls
