#pragma once

#include "engine/input/ITouchListener.h"
#include "engine/visual/Node.h"

namespace Pelmora2D::Visual {

// An invisible node that listens to touches at a priority while it is on stage: it joins the game's
// touch-listener registry when it goes on stage and leaves it when it goes off. By itself it takes
// no touch; subclasses answer otherwise.
class ClickableLayer : public Node, public Input::ITouchListener {
public:
    int Priority() const noexcept { return priority_; }
    // Takes effect the next time the layer goes on stage.
    void SetPriority(int value) noexcept { priority_ = value; }
    bool Registered() const noexcept { return registered_; }

    bool TouchBegin(Input::Touch& touch) override;
    bool TouchMove(Input::Touch& touch) override;
    void TouchEnd(Input::Touch& touch) override;

protected:
    void OnAddedToStage() override;
    void OnRemovedFromStage() override;

private:
    int priority_ = 0;
    bool registered_ = false;
};

}  // namespace Pelmora2D::Visual
