#pragma once

#include <list>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/input/IInputContext.h"
#include "engine/util/Delegate.h"
#include "engine/util/Vector.h"
#include "engine/visual/InputRegistries.h"

namespace Pelmora2D::Visual {
class AnchorNode;
}

namespace Pelmora2D::Input {

// Hover over anchored nodes: every update it tells the registered nodes when the mouse pointer
// comes onto them (MouseOver) and leaves them (MouseOut). Nodes register while they are on stage
// and want mouse-over processing (AnchorNode does this through the mouse-over registry). Also
// reports wheel changes and button edges to optional callbacks.
//
// The controller keeps its nodes alive while they are registered; callbacks may register and
// unregister nodes, which takes effect from the next update on.
class MouseController : public Visual::IMouseOverRegistry {
public:
    explicit MouseController(const IInputContext& context);
    ~MouseController() override;
    MouseController(const MouseController&) = delete;
    MouseController& operator=(const MouseController&) = delete;

    // Once per engine update, after the scheduler. Does nothing while the game's mouse processing
    // is off or the host window is inactive.
    void Update();

    // A node registered twice is an ArgumentException.
    void AddMouseOverNode(Visual::AnchorNode& node) override;
    // Nothing for a node that is not registered.
    void RemoveMouseOverNode(Visual::AnchorNode& node) override;
    bool IsRegistered(const Visual::AnchorNode& node) const { return entries_.contains(&node); }

    // The mouse position of the last update, canvas coordinates.
    Vector2 CursorPosition() const noexcept { return cursorPosition_; }

    // Optional; nothing in the game sets them.
    Action LeftPressed, LeftReleased, RightPressed, RightReleased, MiddlePressed, MiddleReleased;
    // With the wheel's change since the last update (120 per notch).
    ActionOf<int> Scrolled;

private:
    using NodeList = std::list<std::shared_ptr<Visual::AnchorNode>>;
    struct Entry {
        bool inside;
        NodeList::iterator position;
    };

    void ProcessMouseOver();
    // Walks one list: each node whose being under the cursor equals wantUnder moves to the end of
    // the other list and is told so (MouseOver when it comes inside, MouseOut when it goes out).
    void ProcessList(bool fromInside, bool wantUnder);
    static void ProcessButton(bool now, bool& before, const Action& pressed, const Action& released);

    const IInputContext& context_;
    NodeList outside_;
    NodeList inside_;
    std::unordered_map<const Visual::AnchorNode*, Entry> entries_;
    std::vector<std::shared_ptr<Visual::AnchorNode>> scratch_;
    Vector2 cursorPosition_;
    std::optional<int> wheel_;
    bool left_ = false;
    bool right_ = false;
    bool middle_ = false;
};

}  // namespace Pelmora2D::Input
