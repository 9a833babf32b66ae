#pragma once

#include "gameplay/level/LevelBuilderBase.h"

namespace Velvane::Gameplay {

class VelvaneGame;

// The game's level builder: the general processors and the game's own ("plasticine", the ropes,
// "lightPoint", "foreground", "hint"; the vine processor registers here too), the
// chapter variants of art names, and the game's stepping.
class VelvaneLevelBuilder : public LevelBuilderBase {
public:
    explicit VelvaneLevelBuilder(VelvaneGame& game);

    // The game's builder behind a general one; any other builder is an InvalidCastException.
    static VelvaneLevelBuilder& Of(LevelBuilderBase& builder);

    // Two steps of min(dt, FixedStep) x TimeScale x 0.5 each; in the ten-level chapter one step of
    // min(dt, 0.04) x TimeScale with its own solver settings (16 velocity and 20 position
    // iterations, continuous collision), set every frame. Then the body clips follow, with the
    // frame's own dt.
    void Update(float dt) override;
    void AddProcessors() override;
    // The base name; in the ten-level chapter its "_7" variant when the catalog knows it; in the
    // black look the item's "blackViewType" when it has one.
    std::optional<std::string> GetViewType(const Content::Hashtable& config) const override;

    // Adds the node to the play screen's background layer.
    void AddAlphaBackground(const NodePtr& node) const;

    VelvaneGame& Game() const noexcept { return game_; }

    // The largest frame time the ten-level chapter steps at once, seconds.
    static constexpr float ValentineMaxStep = 0.04f;
    static constexpr int ValentineVelocityIterations = 16;
    static constexpr int ValentinePositionIterations = 20;

private:
    VelvaneGame& game_;
};

}  // namespace Velvane::Gameplay
