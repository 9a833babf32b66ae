#pragma once

#include "engine/input/IInputContext.h"

namespace Pelmora2D::Input {

// The input context of the running engine game: everything is read through Pelmora2DGame's
// instance at each call, so it works before the game is initialized (no input, inactive, speed 1)
// and follows a game made after it.
class GameInputContext : public IInputContext {
public:
    IInputSource* Input() const override;
    // False without an initialized game.
    bool IsActive() const override;
    bool IsFullScreen() const override;
    // 1 before the game has its configuration.
    float MouseSpeed() const override;
    bool MouseProcessing() const override { return MouseProcessingEnabled; }

    // The game's mouse-processing flag: on from the start; nothing in the engine turns it off.
    bool MouseProcessingEnabled = true;
};

}  // namespace Pelmora2D::Input
