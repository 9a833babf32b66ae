/*
 * Fades a spring hint while the spring within 3 m is turned more than π/4 from upright, checked
 * each update after the first half second of play. The view is moved to a higher draw layer when
 * the hint is made.
 */
#include "gameplay/hints/RotatableSpringHint.h"

#include <cmath>
#include <numbers>

#include "engine/visual/Node.h"
#include "gameplay/objects/springs/RotatableSpringBodyClip.h"
#include "gameplay/screen/VelvaneGame.h"

namespace Velvane::Gameplay {

RotatableSpringHint::RotatableSpringHint(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
                                         std::shared_ptr<Content::Hashtable> config)
    : FadeHint(builder, std::move(body), std::move(clip), std::move(config)),
      subject_(FindFirst<RotatableSpringBodyClip>(SearchRadius)) {
    // Re-adds the view to the same parent at ViewLayer so it draws above level objects. This is
    // skipped when the view has no parent yet.
    if (Clip() && Clip()->Parent() != nullptr) {
        NodePtr view = Clip();
        Pelmora2D::Visual::Node* parent = view->Parent();
        // The view is removed before being re-added, so it is never a child twice.
        parent->RemoveChild(*view);
        parent->AddChild(view, ViewLayer);
    }
}

// Finds the distance to the nearest whole turn. For 7.0: b = 0.717 < π, nearest = 6.283, result
// 0.717. For -0.5: b = 5.783 ≥ π, nearest = 0, result 0.5.
float RotatableSpringHint::TurnFromUpright(float angle) {
    constexpr float turn = 2 * std::numbers::pi_v<float>;
    float b = std::fmod(angle, turn);
    if (b < 0) {
        b += turn;
    }
    const float nearest = b < std::numbers::pi_v<float> ? angle - b : angle - b + turn;
    return std::abs(angle - nearest);
}

void RotatableSpringHint::Update(float dt) {
    FadeHint::Update(dt);
    // Skip while hidden, with no spring or body, or within the first 0.5 s of play.
    if (Hidden() || subject_ == nullptr || !subject_->Body() || Game().PlayTime() <= QuietSeconds) {
        return;
    }
    if (TurnFromUpright(subject_->Body().Angle()) > TurnedAngle) {
        // The fade lasts half the current opacity in seconds (for example, 0.8 gives 0.4 s). No
        // SetHidden call, so the check repeats each update.
        Hide(0.5f * (Clip() ? Clip()->OpacityFloat() : 0.0f));
    }
}

}  // namespace Velvane::Gameplay
