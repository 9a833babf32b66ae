#pragma once

#include <memory>

#include "engine/util/IUpdatable.h"
#include "engine/visual/Node.h"

namespace Velvane::Content {
class Hashtable;
}

namespace Velvane::Content::Effects {

class IPlayScreen;

// The controller of a level background: it animates the background's node for the life of the play
// screen, which updates it every frame while the game is not paused. This base does nothing; the
// subclasses move, turn, circle, fade or tint the node, or steer the play screen's light and flies.
class BackgroundBase : public Pelmora2D::IUpdatable {
public:
    // view: the background's node; config: the item's "config" bag; game: the play screen. None
    // may be missing.
    BackgroundBase(Pelmora2D::Visual::NodePtr view, std::shared_ptr<const Hashtable> config,
                   IPlayScreen* game);

    void Update(float dt) override;

    const Pelmora2D::Visual::NodePtr& View() const noexcept { return view_; }
    const Hashtable& ItemConfig() const noexcept { return *config_; }
    IPlayScreen& Game() const noexcept { return *game_; }

private:
    Pelmora2D::Visual::NodePtr view_;
    std::shared_ptr<const Hashtable> config_;
    IPlayScreen* game_;
};

}  // namespace Velvane::Content::Effects
