#pragma once

#include "engine/util/EventSender.h"
#include "engine/util/RectangleFloat.h"
#include "engine/visual/ISizeNode.h"
#include "engine/visual/NodeTouch.h"
#include "engine/visual/SpriteBatchNode.h"

namespace Pelmora2D::Visual {

// A sprite-batch node with a size and an anchor (fractions of the size) that sits at the node's
// origin; local bounds computed on demand; touch and mouse hooks. While on stage, a node marked
// Clickable is in the game's clickable-sprites registry and one marked ProcessMouseOver in its
// mouse-over registry (InputRegistries.h); leaving the stage takes it out again.
class AnchorNode : public SpriteBatchNode, public ISizeNode {
public:
    explicit AnchorNode(std::shared_ptr<Graphics::ITexture> texture = nullptr);

    // ---- size and anchor ----
    // Size of the drawn image in texture pixels.
    virtual Vector2 TextureSize() const { return textureSize_; }
    virtual void SetTextureSize(Vector2 value) { textureSize_ = value; }
    // TextureSize x TextureScale, node units.
    Vector2 Size() const override { return TextureSize() * TextureScale(); }
    virtual Vector2 Anchor() const = 0;
    virtual void SetAnchor(Vector2 value) = 0;
    void SetAnchorX(float x) { SetAnchor({x, Anchor().Y}); }
    void SetAnchorY(float y) { SetAnchor({Anchor().X, y}); }

    // Local bounds, recomputed while marked dirty: a new value is taken and stays marked dirty
    // until a read confirms it unchanged. Reads the tree's axis signs, so the node should be on
    // stage.
    RectangleFloat Bounds();
    void MarkBoundsDirty() noexcept { boundsDirty_ = true; }
    // The size placed by the anchor; the anchor is mirrored on an axis whose sign is negative.
    virtual RectangleFloat CalculateBounds();

    // ---- clickable and mouse-over registration ----
    int ClickablePriority() const noexcept { return clickablePriority_; }
    // Moves a registered node to its new priority.
    void SetClickablePriority(int value);
    bool Clickable() const noexcept { return clickable_; }
    // Registration follows at once when the node is on stage.
    void SetClickable(bool value);
    bool ProcessMouseOver() const noexcept { return processMouseOver_; }
    void SetProcessMouseOver(bool value);
    bool ClickableRegistered() const noexcept { return clickableRegistered_; }
    bool MouseOverRegistered() const noexcept { return mouseOverRegistered_; }

    // ---- touch and mouse hooks (called by the input controllers) ----
    // Each hook raises its event with the touch and this node.
    // Raises TouchBeginEvent; true: the node takes the touch.
    virtual bool TouchBegin(Input::Touch& touch);
    // Raises TouchMoveEvent; true: the node keeps the touch.
    bool TouchMove(Input::Touch& touch);
    // The touch moved outside the node: raises TouchOutEvent; false drops the node from the touch.
    virtual bool TouchOut(Input::Touch& touch);
    // Raises TouchEndEvent.
    virtual void TouchEnd(Input::Touch& touch);
    void MouseOver();
    void MouseOut();
    bool IsMouseOver() const noexcept { return isMouseOver_; }

    Events::EventSender<NodeTouch>& TouchBeginEvent() noexcept { return touchBegin_; }
    Events::EventSender<NodeTouch>& TouchEndEvent() noexcept { return touchEnd_; }
    Events::EventSender<NodeTouch>& TouchOutEvent() noexcept { return touchOut_; }
    Events::EventSender<NodeTouch>& TouchMoveEvent() noexcept { return touchMove_; }
    Events::EventSender<>& MouseOverEvent() noexcept { return mouseOver_; }
    Events::EventSender<>& MouseOutEvent() noexcept { return mouseOut_; }

protected:
    void OnAddedToStage() override;
    void OnRemovedFromStage() override;
    // Brings the registrations in line with the wishes and the stage.
    void RefreshClickableState();
    void RefreshProcessMouseOverState();

    Vector2 anchor_{0.5f, 0.5f};

private:
    int clickablePriority_ = 0;
    Events::EventSender<NodeTouch> touchBegin_;
    Events::EventSender<NodeTouch> touchEnd_;
    Events::EventSender<NodeTouch> touchOut_;
    Events::EventSender<NodeTouch> touchMove_;
    Events::EventSender<> mouseOver_;
    Events::EventSender<> mouseOut_;
    bool clickableRegistered_ = false;
    bool mouseOverRegistered_ = false;
    bool isMouseOver_ = false;
    bool clickable_ = false;
    bool processMouseOver_ = false;
    RectangleFloat bounds_;
    bool boundsDirty_ = true;
    Vector2 textureSize_{0, 0};
};

}  // namespace Pelmora2D::Visual
