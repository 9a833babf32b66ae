#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/util/Vector.h"
#include "engine/visual/ClickableLayer.h"

namespace Velvane::Controls {
class Button;
}

namespace Velvane::Screens {

// A plain level grid of a chapter: one numbered button per level, five to a row, the open ones
// clickable, the others dimmed. A click takes the grid's interactions away, so one grid reports one
// level at most, and counts only once the grid is at its rest scale.
class StandInLevelGrid : public Pelmora2D::Visual::ClickableLayer {
public:
    static constexpr int Columns = 5;
    static constexpr float ClosedOpacity = 0.4f;

    StandInLevelGrid(int chapter, std::function<void(int)> select);

    float RestScale() const noexcept { return restScale_; }
    void SetRestScale(float value) noexcept { restScale_ = value; }
    int Chapter() const noexcept { return chapter_; }
    const std::vector<std::shared_ptr<Controls::Button>>& Items() const noexcept { return items_; }
    // The centre of a slot's button relative to the grid.
    static Pelmora2D::Vector2 SlotPosition(int slot);

protected:
    void Initialize() override;

private:
    void OnLevelClick(int level);

    std::function<void(int)> select_;
    std::vector<std::shared_ptr<Controls::Button>> items_;
    float restScale_ = 1;
    int chapter_;
};

}  // namespace Velvane::Screens
