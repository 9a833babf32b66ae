#pragma once

#include "engine/visual/Node.h"

namespace Velvane::Controls {

class IPlayScreenControls;

// The pause overlay of a play screen, in its least form: it opens and closes, and closing it
// resumes the play screen. Hidden until shown.
class PausePanel : public Pelmora2D::Visual::Node {
public:
    explicit PausePanel(IPlayScreenControls& game);

    // Nothing when already shown.
    void Show();
    // Nothing when not shown; otherwise the panel hides and the play screen is no longer paused.
    void Hide();
    bool Shown() const noexcept { return shown_; }

    // The level file number of the level played, given once the level is known.
    void SetLevelIndex(int levelFileIndex) noexcept { levelIndex_ = levelFileIndex; }
    int LevelIndex() const noexcept { return levelIndex_; }

protected:
    void Initialize() override;

private:
    IPlayScreenControls& game_;
    int levelIndex_ = -1;
    bool shown_ = false;
};

}  // namespace Velvane::Controls
