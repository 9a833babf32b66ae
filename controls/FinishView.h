#pragma once

#include "content/LevelPosition.h"
#include "engine/util/EventSender.h"
#include "engine/visual/Node.h"

namespace Velvane::Controls {

// The level-complete view of a play screen, in its least form: it takes the result to show and
// raises the restart, menu and next events of its buttons.
class FinishView : public Pelmora2D::Visual::Node {
public:
    // The level's place, the lights collected, the score, the play time (seconds) and whether the
    // result beat the stored one.
    void Show(Content::LevelPosition position, int stars, int score, float time, bool improved);
    bool Shown() const noexcept { return shown_; }

    Content::LevelPosition Position() const noexcept { return position_; }
    int Stars() const noexcept { return stars_; }
    int Score() const noexcept { return score_; }
    float Time() const noexcept { return time_; }
    bool Improved() const noexcept { return improved_; }

    Pelmora2D::Events::EventSender<>& RestartEvent() noexcept { return restart_; }
    Pelmora2D::Events::EventSender<>& MenuEvent() noexcept { return menu_; }
    Pelmora2D::Events::EventSender<>& NextEvent() noexcept { return next_; }

private:
    Pelmora2D::Events::EventSender<> restart_;
    Pelmora2D::Events::EventSender<> menu_;
    Pelmora2D::Events::EventSender<> next_;
    Content::LevelPosition position_{};
    int stars_ = 0;
    int score_ = 0;
    float time_ = 0;
    bool improved_ = false;
    bool shown_ = false;
};

}  // namespace Velvane::Controls
