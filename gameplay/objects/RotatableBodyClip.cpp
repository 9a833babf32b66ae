/*
 * Draws the pulse's amplitude, speed and phase, plus a starting rotation, once at construction.
 * Each update then advances the phase by a fixed step and sets the view's scale to 1 + amplitude *
 * cos(phase).
 */
#include "gameplay/objects/RotatableBodyClip.h"

#include <cmath>
#include <numbers>

#include "content/effects/RandomDraw.h"
#include "engine/util/Maths.h"
#include "engine/visual/Node.h"

namespace Velvane::Gameplay {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

}  // namespace

RotatableBodyClip::RotatableBodyClip(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                                     std::shared_ptr<Content::Hashtable> config)
    : BodyClip(builder, std::move(body), std::move(clip), std::move(config)) {
    using Content::Effects::NextFloat;
    // The amplitude lies in 0.1..0.25, so the scale can swing as far as 0.75..1.25.
    amplitude_ = 0.1f + 0.15f * NextFloat();
    // 0.02..0.05 radians per update; at 0.03 one full swing takes about 209 updates.
    speed_ = 0.02f + 0.03f * NextFloat();
    phase_ = 2 * kPi * NextFloat();
    NextFloat();  // drawn and left unused, so the level's random sequence stays as it always was
    const int degrees = Pelmora2D::Maths::Random().Next(360);
    if (Clip()) {
        // Next(360) gives a whole degree, 0..359, which is turned into radians here.
        Clip()->SetRotation(static_cast<float>(degrees) * kPi / 180.0f);
    }
}

void RotatableBodyClip::Update(float dt) {
    BodyClip::Update(dt);
    phase_ += speed_;
    if (Clip()) {
        const float scale = 1 + amplitude_ * std::cos(phase_);
        Clip()->SetScaleVec({scale, scale});
    }
}

}  // namespace Velvane::Gameplay
