#pragma once

#include "gameplay/hints/SuckerHintBase.h"

namespace Velvane::Gameplay {

// Explains taking a bar away: it shows 2 s after the sucker's bar is built and is sent away when
// the bar is removed. Without a sucker near it the hint stays away.
class BridgeHideHint : public SuckerHintBase {
public:
    BridgeHideHint(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                   std::shared_ptr<Content::Hashtable> config);

    void Restart() override;
    bool HasToHide() const override { return false; }

    void OnFinishDrag();
    void OnRemoveBridge();
};

}  // namespace Velvane::Gameplay
