#pragma once

#include "engine/util/Delegate.h"

namespace Velvane::Gameplay {

// A body a tentacle may link to (the hero, the balloon). It counts the tentacles linked to it and
// keeps the actions to run when it goes away (or is taken from its tentacles: a teleport, the end of
// its life in the level); a tentacle adds one to the count and appends its action when it links, and
// undoes both when it lets go.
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
