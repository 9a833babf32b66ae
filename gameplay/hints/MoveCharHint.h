#pragma once

#include "engine/util/Vector.h"
#include "gameplay/hints/FadeHint.h"

namespace Velvane::Gameplay {

// Asks the player to move the hero: timed, and sent away once the hero's view has gone more than
// 60 level pixels sideways from where it was at the first update that found a hero. The recorded
// place outlives soft restarts.
class MoveCharHint : public FadeHint {
public:
    static constexpr float MoveDistance = 60.0f;  // level pixels, sideways only

    using FadeHint::FadeHint;

    bool HasToHide() const override { return false; }
    void Update(float dt) override;

    bool Recorded() const noexcept { return recorded_; }
    Pelmora2D::Vector2 RecordedPosition() const noexcept { return recordedPosition_; }

private:
    Pelmora2D::Vector2 recordedPosition_;
    bool recorded_ = false;
};

}  // namespace Velvane::Gameplay
