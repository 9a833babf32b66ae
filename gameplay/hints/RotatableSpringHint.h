#pragma once

#include "gameplay/hints/FadeHint.h"

namespace Velvane::Gameplay {

class RotatableSpringBodyClip;

// Explains aiming a spring: timed, drawn above the level's objects, and fading out while the
// spring within 3 m of it is turned more than an eighth of a turn from upright (after the first
// half second of play). It is never sent away for good.
class RotatableSpringHint : public FadeHint {
public:
    static constexpr float SearchRadius = 3.0f;       // metres
    static constexpr float TurnedAngle = 0.7853982f;  // radians from the nearest whole turn
    static constexpr float QuietSeconds = 0.5f;       // of play time
    static constexpr int ViewLayer = 12;

    RotatableSpringHint(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                        std::shared_ptr<Content::Hashtable> config);

    bool HasToHide() const override { return false; }
    void Update(float dt) override;

    // How far the angle (radians) lies from the nearest whole turn.
    static float TurnFromUpright(float angle);

    RotatableSpringBodyClip* Subject() const noexcept { return subject_; }

private:
    RotatableSpringBodyClip* subject_;
};

}  // namespace Velvane::Gameplay
