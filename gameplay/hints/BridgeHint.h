#pragma once

#include "gameplay/hints/SuckerHintBase.h"

namespace Velvane::Gameplay {

// Asks for a bar from the sucker: timed, and sent away once the player builds one. Without a
// sucker near it the hint stays away.
class BridgeHint : public SuckerHintBase {
public:
    BridgeHint(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
               std::shared_ptr<Content::Hashtable> config);

    void Restart() override;
    bool HasToHide() const override { return false; }

    void OnFinishDrag();
};

}  // namespace Velvane::Gameplay
