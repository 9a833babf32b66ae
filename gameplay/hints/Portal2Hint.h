#pragma once

#include "gameplay/hints/PortalHint.h"

namespace Velvane::Gameplay {

// The second portal hint: it shows when the portal near it is used and goes away by itself 5 s
// later.
class Portal2Hint : public PortalHint {
public:
    Portal2Hint(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                std::shared_ptr<Content::Hashtable> config);

    void Restart() override;
    bool HasToHide() const override { return true; }

    void OnPortalUse() override;
};

}  // namespace Velvane::Gameplay
