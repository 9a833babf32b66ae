#pragma once

namespace Velvane::Gameplay {

// A body a tentacle may link to (the hero, the balloon).
class ISnotLinked {
public:
    virtual ~ISnotLinked() = default;

    // Whether tentacles may link to it now.
    virtual bool SnotEnabled() const = 0;
};

}  // namespace Velvane::Gameplay
