#pragma once

#include "engine/util/Delegate.h"

namespace Velvane::Gameplay {

// Something tentacles can attach to (hero, balloon). Tracks how many tentacles hold it and the
// callbacks to run when it disappears or is pulled away from them (teleport, removal from the level).
// Attaching increments the count and registers a callback; releasing reverses both, keeping them paired.
class ISnotLinked {
public:
    virtual ~ISnotLinked() = default;

    // Whether tentacles may link to it now.
    virtual bool SnotEnabled() const = 0;
    // The tentacles linked to it.
    virtual int LinkCount() const = 0;
    virtual void SetLinkCount(int count) = 0;
    // The first equal action is removed; one never added is ignored.
    virtual void AddDestroyAction(Pelmora2D::Action action) = 0;
    virtual void RemoveDestroyAction(const Pelmora2D::Action& action) = 0;
};

}  // namespace Velvane::Gameplay
