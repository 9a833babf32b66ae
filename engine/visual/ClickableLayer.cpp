/*
 * Ties a touch-listening layer to the stage. Going on stage registers it with the current
 * touch-listener registry at its priority. Going off stage removes it, but only if that
 * registration was made. Its own touch hooks decline every touch.
 */
#include "engine/visual/ClickableLayer.h"

#include "engine/core/Pelmora2DGame.h"
#include "engine/visual/InputRegistries.h"

namespace Pelmora2D::Visual {

bool ClickableLayer::TouchBegin(Input::Touch& /*touch*/) { return false; }

bool ClickableLayer::TouchMove(Input::Touch& /*touch*/) { return false; }

void ClickableLayer::TouchEnd(Input::Touch& /*touch*/) {}

void ClickableLayer::OnAddedToStage() {
    Node::OnAddedToStage();
    if (ITouchListenerRegistry* registry = Pelmora2DGame::CurrentInputRegistries().TouchListeners) {
        registry->AddListener(*this, priority_);
        registered_ = true;
    }
}

void ClickableLayer::OnRemovedFromStage() {
    Node::OnRemovedFromStage();
    if (!registered_) {
        return;
    }
    registered_ = false;
    if (ITouchListenerRegistry* registry = Pelmora2DGame::CurrentInputRegistries().TouchListeners) {
        registry->RemoveListener(*this);
    }
}

}  // namespace Pelmora2D::Visual
