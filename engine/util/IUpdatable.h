#pragma once

namespace Pelmora2D {

// Something advanced once per frame by the frame time in seconds.
class IUpdatable {
public:
    virtual void Update(float dt) = 0;

    virtual ~IUpdatable() = default;
};

// An updatable that can ask its updater to drop it.
class IRemovable {
public:
    virtual bool ShouldBeRemoved() const = 0;

    virtual ~IRemovable() = default;
};

}  // namespace Pelmora2D
