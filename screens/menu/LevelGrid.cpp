/*
 * Creates a chapter's LevelsMenu and forwards its level clicks to select. When select is empty,
 * clicks are dropped. Scale and position calls are wrapped in lambdas.
 */
#include "screens/menu/LevelGrid.h"

#include "screens/LevelsMenu.h"

namespace Velvane::Screens {

LevelGrid MakeLevelGrid(int chapter, Pelmora2D::Vector2 position, std::function<void(int)> select) {
    auto grid = Pelmora2D::Visual::Node::Create<LevelsMenu>(chapter, position);
    grid->SelectLevelEvent().AddListener(Pelmora2D::ActionOf<int>([select = std::move(select)](int level) {
        if (select) {
            select(level);
        }
    }));
    // The lambdas keep only a raw pointer, so they are usable only while View keeps the grid
    // alive.
    LevelsMenu* view = grid.get();
    return LevelGrid{
        .View = grid,
        .RestScale = [view] { return view->RestScale(); },
        .SetRestScale = [view](float value) { view->SetRestScale(value); },
        .SetPosition = [view](Pelmora2D::Vector2 value) { view->SetPosition(value); },
    };
}

}  // namespace Velvane::Screens
