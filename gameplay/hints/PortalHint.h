#pragma once

#include "gameplay/hints/FadeHint.h"

namespace Velvane::Gameplay {

class TeleportBodyClip;

// Points at a portal: timed, and fading out when the portal is used. It binds to the first portal
// near it when made and again at every soft restart. Without a portal near it the hint stays away.
class PortalHint : public FadeHint {
public:
    PortalHint(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
               std::shared_ptr<Content::Hashtable> config);

    void Restart() override;
    bool HasToHide() const override { return false; }

    virtual void OnPortalUse();

    TeleportBodyClip* Subject() const noexcept { return subject_; }

protected:
    // The handler's subscription leaves the portal.
    void StopListening();

private:
    void Bind();

    TeleportBodyClip* subject_ = nullptr;
};

}  // namespace Velvane::Gameplay
