#include "controls/FinishView.h"

namespace Velvane::Controls {

void FinishView::Show(Content::LevelPosition position, int stars, int score, float time, bool improved) {
    position_ = position;
    stars_ = stars;
    score_ = score;
    time_ = time;
    improved_ = improved;
    shown_ = true;
    SetVisible(true);
}

}  // namespace Velvane::Controls
