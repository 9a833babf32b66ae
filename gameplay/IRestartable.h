#pragma once

namespace Velvane::Gameplay {

// A level object the soft restart puts back to its starting state.
class IRestartable {
public:
    virtual ~IRestartable() = default;

    virtual void Restart() = 0;
};

}  // namespace Velvane::Gameplay
