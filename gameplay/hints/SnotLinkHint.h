#pragma once

#include <vector>

#include "gameplay/hints/FadeHint.h"

namespace Velvane::Gameplay {

class SnotBodyClip;

// Explains linking a tentacle to the hero: timed, and sent away when any tentacle near it links.
// It looks for the tentacles at the first update with a frame time (every tentacle exists by then)
// and again after each soft restart. Without a tentacle near it the hint stays away.
class SnotLinkHint : public FadeHint {
public:
    static constexpr float MinFrameTime = 0.0001f;

    using FadeHint::FadeHint;

    void Restart() override;
    bool HasToHide() const override { return false; }
    void Update(float dt) override;

    void GetSnot();
    virtual void OnSnotLink();

    // The first tentacle found.
    SnotBodyClip* Subject() const noexcept { return subject_; }
    bool Bound() const noexcept { return bound_; }

private:
    SnotBodyClip* subject_ = nullptr;
    bool bound_ = false;
};

}  // namespace Velvane::Gameplay
