#pragma once

#include "gameplay/hints/FadeHint.h"

namespace Velvane::Gameplay {

class DragableBodyClip;

// Explains dragging a block along its track: timed, shown for 5 s, and sent away sooner the first
// time the block near it is dragged. Without a block near it the hint stays away.
class RelsHint : public FadeHint {
public:
    RelsHint(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
             std::shared_ptr<Content::Hashtable> config);

    void Restart() override;

    void OnDragStart();

    DragableBodyClip* Subject() const noexcept { return subject_; }
    bool Used() const noexcept { return used_; }

private:
    DragableBodyClip* subject_;
    bool used_ = false;
};

}  // namespace Velvane::Gameplay
