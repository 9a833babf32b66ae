/*
 * Gives an anchored sprite node its local bounds and keeps its input registrations in step with
 * its flags and its stage. Each change of Clickable, ProcessMouseOver or priority, and each stage
 * entry or exit, goes through the two Refresh methods. These compare the wanted state (flag set
 * and a root present) with the recorded one, and call the registry only when they differ. The
 * touch and mouse hooks forward each input to its event sender with this node attached.
 */
#include "engine/visual/AnchorNode.h"

#include "engine/core/Pelmora2DGame.h"
#include "engine/visual/InputRegistries.h"
#include "engine/visual/RootNode.h"

namespace Pelmora2D::Visual {

AnchorNode::AnchorNode(std::shared_ptr<Graphics::ITexture> texture) : SpriteBatchNode(std::move(texture)) {}

RectangleFloat AnchorNode::Bounds() {
    // A fresh value that differs is stored but the flag stays set, so the next read recomputes
    // again. Only a read that finds no change clears the flag.
    if (boundsDirty_) {
        RectangleFloat fresh = CalculateBounds();
        if (fresh == bounds_) {
            boundsDirty_ = false;
        } else {
            bounds_ = fresh;
        }
    }
    return bounds_;
}

RectangleFloat AnchorNode::CalculateBounds() {
    const Vector2 a = Anchor();
    const Vector2 s = Size();
    const Vector2 signs = RootNode::AxisSignsOf(*this);
    // On a negative axis the anchor is mirrored. Anchor 0.25 on width 100 gives a left edge of -25
    // on a positive axis and -75 on a negative one.
    const float ax = signs.X > 0 ? a.X : 1 - a.X;
    const float ay = signs.Y > 0 ? a.Y : 1 - a.Y;
    return {-ax * s.X, -ay * s.Y, s.X, s.Y};
}

// ---- registration ----

void AnchorNode::SetClickablePriority(int value) {
    // Without this early return, a registered node would be removed and then added back at the
    // same priority.
    if (value == clickablePriority_) {
        return;
    }
    // A registered node leaves the list of its old priority before it joins the new one.
    if (clickableRegistered_) {
        if (IClickableSpriteRegistry* registry = Pelmora2DGame::CurrentInputRegistries().ClickableSprites) {
            registry->RemoveClickable(*this);
        }
        clickableRegistered_ = false;
    }
    clickablePriority_ = value;
    RefreshClickableState();
}

void AnchorNode::SetClickable(bool value) {
    clickable_ = value;
    RefreshClickableState();
}

void AnchorNode::SetProcessMouseOver(bool value) {
    processMouseOver_ = value;
    RefreshProcessMouseOverState();
}

void AnchorNode::OnAddedToStage() {
    SpriteBatchNode::OnAddedToStage();
    RefreshClickableState();
    RefreshProcessMouseOverState();
}

void AnchorNode::OnRemovedFromStage() {
    SpriteBatchNode::OnRemovedFromStage();
    RefreshClickableState();
    RefreshProcessMouseOverState();
}

void AnchorNode::RefreshClickableState() {
    const bool wanted = clickable_ && Root() != nullptr;
    if (wanted == clickableRegistered_) {
        return;
    }
    // Without a registry (no input controllers) nothing is registered, and the state says so.
    IClickableSpriteRegistry* registry = Pelmora2DGame::CurrentInputRegistries().ClickableSprites;
    // The flag stays false, so a later refresh made once a registry exists still sees a difference
    // and registers.
    if (registry == nullptr) {
        clickableRegistered_ = false;
        return;
    }
    if (wanted) {
        registry->AddClickable(*this);
    } else {
        registry->RemoveClickable(*this);
    }
    clickableRegistered_ = wanted;
}

void AnchorNode::RefreshProcessMouseOverState() {
    const bool wanted = processMouseOver_ && Root() != nullptr;
    if (wanted == mouseOverRegistered_) {
        return;
    }
    IMouseOverRegistry* registry = Pelmora2DGame::CurrentInputRegistries().MouseOver;
    if (registry == nullptr) {
        mouseOverRegistered_ = false;
        return;
    }
    if (wanted) {
        registry->AddMouseOverNode(*this);
    } else {
        registry->RemoveMouseOverNode(*this);
    }
    mouseOverRegistered_ = wanted;
}

// ---- hooks ----

bool AnchorNode::TouchBegin(Input::Touch& touch) {
    touchBegin_.SendObject(NodeTouch{&touch, this});
    return true;
}

bool AnchorNode::TouchMove(Input::Touch& touch) {
    touchMove_.SendObject(NodeTouch{&touch, this});
    return true;
}

bool AnchorNode::TouchOut(Input::Touch& touch) {
    touchOut_.SendObject(NodeTouch{&touch, this});
    return false;
}

void AnchorNode::TouchEnd(Input::Touch& touch) {
    touchEnd_.SendObject(NodeTouch{&touch, this});
}

void AnchorNode::MouseOver() {
    // The flag is set before the event, so handlers reading IsMouseOver already see the new state.
    isMouseOver_ = true;
    mouseOver_.SendEvent();
}

void AnchorNode::MouseOut() {
    isMouseOver_ = false;
    mouseOut_.SendEvent();
}

}  // namespace Pelmora2D::Visual
