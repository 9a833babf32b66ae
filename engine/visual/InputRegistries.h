#pragma once

namespace Pelmora2D::Input {
class ITouchListener;
}

namespace Pelmora2D::Visual {

class AnchorNode;

// Where anchored nodes and clickable layers register while they are on stage. The game object's
// input controllers implement these (the clickable-sprites listener, the mouse controller and the
// touch controller); a game without them has none, and nodes then register nowhere.

// Anchored nodes marked clickable, grouped by their ClickablePriority.
class IClickableSpriteRegistry {
public:
    virtual ~IClickableSpriteRegistry() = default;
    virtual void AddClickable(AnchorNode& node) = 0;
    virtual void RemoveClickable(AnchorNode& node) = 0;
};

// Anchored nodes that follow the mouse pointer (MouseOver / MouseOut).
class IMouseOverRegistry {
public:
    virtual ~IMouseOverRegistry() = default;
    virtual void AddMouseOverNode(AnchorNode& node) = 0;
    virtual void RemoveMouseOverNode(AnchorNode& node) = 0;
};

// Touch listeners at a priority (higher asked first): the touch controller's registration.
class ITouchListenerRegistry {
public:
    virtual ~ITouchListenerRegistry() = default;
    virtual void AddListener(Input::ITouchListener& listener, int priority) = 0;
    virtual void RemoveListener(Input::ITouchListener& listener) = 0;
};

struct InputRegistries {
    IClickableSpriteRegistry* ClickableSprites = nullptr;
    IMouseOverRegistry* MouseOver = nullptr;
    ITouchListenerRegistry* TouchListeners = nullptr;
};

}  // namespace Pelmora2D::Visual
