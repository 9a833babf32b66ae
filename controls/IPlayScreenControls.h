#pragma once

namespace Velvane::Controls {

// What the screen controls of a level (the pause panel, the level-complete view) need of the play
// screen that owns them. The play screen implements it; the controls never see the gameplay.
class IPlayScreenControls {
public:
    virtual ~IPlayScreenControls() = default;

    virtual int ChapterIndex() const = 0;
    virtual bool Paused() const = 0;
    virtual void SetPaused(bool value) = 0;
    // Leaves the level for the menu.
    virtual void Back() = 0;
    // Leaves the level for the next one without a score.
    virtual void Skip() = 0;
};

}  // namespace Velvane::Controls
