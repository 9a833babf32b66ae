#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/visual/Node.h"

namespace Velvane::Controls {

class Button;
class IPlayScreenControls;

// Watches the play screen's buttons for level objects under them. A button that a level object
// the player handles lies under needs a hold of three seconds before it acts, so that a finger
// grabbing the object does not press it by accident; its holder fades to a quarter while it is
// covered and the button's sprites sweep round over it as the hold goes on. A completed hold takes
// the touch away from the level object that also holds it.
//
// A node of the play screen, updated in the frame's node pass.
class CoveredButtons : public Pelmora2D::Visual::Node {
public:
    static constexpr float CoveredHoldSeconds = 3.0f;
    // Opacity of a holder while its button is covered or held, and the seconds a full fade takes.
    static constexpr float CoveredOpacity = 0.25f;
    static constexpr float FadeSeconds = 0.3f;

    explicit CoveredButtons(IPlayScreenControls& game);

    // A holder node with the button in it, to be added where the button would go.
    std::shared_ptr<Pelmora2D::Visual::Node> Hold(const std::shared_ptr<Button>& button);

    // The level box under the button: its bounds taken to the level's metres. A covered button
    // has a level object the player handles in that box.
    bool IsCovered(Button& button);
    // How bright the sweep of a hold is: 1, dipping to a half twice in its last half second.
    static float Throb(float remaining);

    std::size_t Count() const noexcept { return pairs_.size(); }

    void Update(float dt) override;

private:
    IPlayScreenControls& game_;
    std::vector<std::pair<std::shared_ptr<Button>, std::shared_ptr<Pelmora2D::Visual::Node>>> pairs_;
};

}  // namespace Velvane::Controls
