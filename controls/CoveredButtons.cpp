/*
 * Wraps play-screen buttons in holder nodes and checks each frame whether an interactive level
 * object lies under each button. Hold records a button and its holder as a pair, and routes a
 * completed hold to the game's ReleaseTouch. Update asks IsCovered for each pair and sets the
 * button's hold duration from the answer. It then drives the button's hold reveal with Throb and
 * eases the holder's opacity toward the covered or uncovered value.
 */
#include "controls/CoveredButtons.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "controls/Button.h"
#include "controls/IPlayScreenControls.h"
#include "engine/input/Touch.h"
#include "engine/util/Maths.h"
#include "engine/visual/VisualState.h"

namespace Velvane::Controls {

using Pelmora2D::Vector2;
using Pelmora2D::Visual::Node;

CoveredButtons::CoveredButtons(IPlayScreenControls& game) : game_(game) {}

std::shared_ptr<Node> CoveredButtons::Hold(const std::shared_ptr<Button>& button) {
    auto holder = Node::Create<Node>();
    holder->AddChild(button, 0);
    // The listener captures the game by raw pointer, so it must not fire after the object game_
    // refers to is gone.
    IPlayScreenControls* game = &game_;
    button->HoldCompleted().AddListener(
        Pelmora2D::ActionOf<Pelmora2D::Input::Touch*>([game](Pelmora2D::Input::Touch* touch) { game->ReleaseTouch(*touch); }));
    // Update visits only the buttons kept here, so a button that is never passed to Hold is never
    // checked for cover.
    pairs_.emplace_back(button, holder);
    return holder;
}

float CoveredButtons::Throb(float remaining) {
    if (remaining >= 0.5f) {
        return 1;
    }
    // Worked through: remaining 0.375 gives sin(π/2)=1 and a factor of 0.5; 0.25 gives sin(π)=0
    // and a factor of 1; 0.125 gives 0.5 again; 0 gives 1.
    const float wave = std::sin(4 * std::numbers::pi_v<float> * (0.5f - remaining));
    return 1 - 0.5f * wave * wave;
}

bool CoveredButtons::IsCovered(Button& button) {
    Node& level = *game_.LevelLayer();
    // A button or level not attached to a tree cannot be compared, so it counts as uncovered and
    // no hold is demanded.
    if (button.Root() == nullptr || level.Root() == nullptr) {
        return false;
    }
    // Brings the button's matrix up to date before its corners are transformed below.
    button.RefreshParentTransformations();
    const Pelmora2D::RectangleFloat bounds = button.Bounds();
    const Vector2 corners[] = {{bounds.X, bounds.Y},
                               {bounds.X + bounds.Width, bounds.Y},
                               {bounds.X, bounds.Y + bounds.Height},
                               {bounds.X + bounds.Width, bounds.Y + bounds.Height}};
    const float metres = game_.PhysicsScale();
    Vector2 lower;
    Vector2 upper;
    // All four corners are taken, so a rotated or scaled button still yields the axis-aligned box
    // that encloses it.
    for (std::size_t i = 0; i < std::size(corners); ++i) {
        const Vector2 world = button.GetVisualState()->Matrix.Transform(corners[i]);
        const Vector2 point = level.GlobalToLocal(world, i == 0) * metres;
        // The first corner seeds both lower and upper; the later corners widen the box.
        lower = i == 0 ? point : Vector2{std::min(lower.X, point.X), std::min(lower.Y, point.Y)};
        upper = i == 0 ? point : Vector2{std::max(upper.X, point.X), std::max(upper.Y, point.Y)};
    }
    return game_.HasInteractiveObjectIn(lower, upper);
}

void CoveredButtons::Update(float dt) {
    Node::Update(dt);
    for (const auto& [button, holder] : pairs_) {
        // Invisible buttons skip the cover test and are treated as uncovered.
        const bool covered = button->Visible() && IsCovered(*button);
        // Set every frame, so a button switches between instant and three-second action as objects
        // move on or off it.
        button->SetHoldDuration(covered ? CoveredHoldSeconds : 0.0f);
        const bool holding = button->HoldRunning();
        float progress = 0;
        float factor = 1;
        if (holding) {
            // Clamped so an overshooting hold time never reports more than full progress.
            progress = std::min(1.0f, button->HoldTime() / button->HoldTarget());
            factor = Throb(button->HoldRemaining());
        }
        button->ShowHoldReveal(progress, factor);
        if (holding) {
            holder->SetOpacityFloat(CoveredOpacity);
        } else {
            // When not held, the opacity eases toward its target with a step of dt / FadeSeconds,
            // for example 0.1 at dt 0.03.
            holder->SetOpacityFloat(Pelmora2D::Maths::StepTo(holder->OpacityFloat(),
                                                             covered ? CoveredOpacity : 1.0f, dt / FadeSeconds));
        }
    }
}

}  // namespace Velvane::Controls
