#pragma once

#include <memory>

#include "engine/util/Vector.h"

namespace Pelmora2D::Input {
class Touch;
}

namespace Pelmora2D::Visual {
class Node;
}

namespace Velvane::Gameplay {
class UserData;
}

namespace Velvane::Controls {

// What the screen controls of a level (the pause panel, the covered buttons, the level-complete
// view) need of the play screen that owns them. The play screen implements it; the controls never
// see the gameplay.
class IPlayScreenControls {
public:
    virtual ~IPlayScreenControls() = default;

    // 0 to 6; the black look is chapter index 1, the white look chapter index 3.
    virtual int ChapterIndex() const = 0;
    virtual bool IsBlack() const = 0;
    virtual bool IsWhite() const = 0;
    // The level file number being played (0 before the first load).
    virtual int LevelFileIndex() const = 0;

    virtual bool Paused() const = 0;
    virtual void SetPaused(bool value) = 0;
    // Leaves the level for the menu.
    virtual void Back() = 0;
    // Leaves the level for the next one without a score.
    virtual void Skip() = 0;
    // Starts the level again (when restarting is allowed now).
    virtual void Restart() = 0;

    // The node every view of the level lives under (its coordinates are level pixels), and metres
    // per level pixel of the level's physics.
    virtual const std::shared_ptr<Pelmora2D::Visual::Node>& LevelLayer() const = 0;
    virtual float PhysicsScale() const = 0;
    // The level's size in level pixels (its "Width" and "Height"), once loaded.
    virtual Pelmora2D::Vector2 LevelSize() const = 0;
    // Whether a level object the player handles (a clickable object, the hero, a light pickup)
    // lies in the box of the level, metres, from lower to upper corner. False before the level
    // has a world.
    virtual bool HasInteractiveObjectIn(Pelmora2D::Vector2 lower, Pelmora2D::Vector2 upper) = 0;
    // Takes a touch from the level object that holds it; that object gets its end.
    virtual void ReleaseTouch(Pelmora2D::Input::Touch& touch) = 0;

    // The player's progress store: stored results and the sound switches.
    virtual Gameplay::UserData& Progress() = 0;
};

}  // namespace Velvane::Controls
