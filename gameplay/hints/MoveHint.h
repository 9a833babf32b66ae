#pragma once

#include "gameplay/hints/FadeHint.h"

namespace Velvane::Gameplay {

class SnotPoint;

// Explains moving a tentacle root: timed, and sent away the first time the occupied anchor point
// near it is freed. It looks for that point at every update until it finds one.
class MoveHint : public FadeHint {
public:
    using FadeHint::FadeHint;

    void Restart() override;
    bool HasToHide() const override { return false; }
    void Update(float dt) override;

    void GetPoint();
    void OnUnuse();

    SnotPoint* Subject() const noexcept { return subject_; }
    bool Used() const noexcept { return used_; }

private:
    SnotPoint* subject_ = nullptr;
    bool used_ = false;
};

}  // namespace Velvane::Gameplay
