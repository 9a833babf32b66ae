#pragma once

namespace Velvane::Gameplay {

class IVectorPositionProvider;

// A watcher of the play screen's position providers, told when one comes or goes.
class IPositionDepedent {
public:
    virtual ~IPositionDepedent() = default;

    virtual void ProviderRemove(IVectorPositionProvider* provider) = 0;
    virtual void ProviderAdded(IVectorPositionProvider* provider) = 0;
};

}  // namespace Velvane::Gameplay
