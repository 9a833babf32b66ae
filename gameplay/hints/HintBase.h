#pragma once

#include <memory>
#include <vector>

#include "engine/util/IUpdatable.h"
#include "engine/util/Vector.h"
#include "gameplay/BodyClip.h"

namespace Velvane::Controls {
class VelvaneLabel;
}

namespace Velvane::Gameplay {

class VelvaneGame;

// A tutorial hint: a level object without a body whose view is the item's art, with the item's
// localized texts laid on it. It is updated by the play screen among its updatables (it joins them
// when made) and stays there for the whole level.
//
// Texts come from the item's "textData" bag (required) and then "textData0", "textData1", ... until
// the first number that is missing; a numbered value that is not a bag is skipped.
class HintBase : public BodyClip,
                 public Pelmora2D::IRemovable,
                 public std::enable_shared_from_this<HintBase> {
public:
    // The body is ignored: a hint has none. The builder's play screen must be the game's.
    HintBase(LevelBuilderBase& builder, BodyHandle body, NodePtr clip,
             std::shared_ptr<Content::Hashtable> config);

    // One label from a text bag: "text" (a message key), "textSize" (only its x counts),
    // "textPosition", "fontSize" (twice the label's font size), "textAlign" ("left", "right" or
    // centred) and an optional "color" (0xRRGGBB).
    void AddText(const Content::Hashtable& text);

    virtual bool ShouldRemove() const { return false; }
    bool ShouldBeRemoved() const final { return ShouldRemove(); }

    VelvaneGame& Game() const noexcept { return game_; }
    // The hint's place in the world, metres: its view's position times the builder's scale.
    Pelmora2D::Vector2 PositionMetres() const;
    const std::vector<std::shared_ptr<Controls::VelvaneLabel>>& Labels() const noexcept { return labels_; }

protected:
    // Joins the play screen's updatables once the hint is complete.
    void Initialize() override;

private:
    VelvaneGame& game_;
    std::vector<std::shared_ptr<Controls::VelvaneLabel>> labels_;
};

}  // namespace Velvane::Gameplay
