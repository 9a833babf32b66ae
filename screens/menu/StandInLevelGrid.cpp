/*
 * Builds a chapter's level grid from the level table: one button per table entry, placed by its
 * slot, enabled only where progress allows, each reporting its level through one select callback.
 * The buttons are made in Initialize, not in the constructor. MakeLevelGrid wraps the node in a
 * LevelGrid whose functions reach it through a raw pointer, so they are valid only while the node
 * lives.
 */
#include "screens/menu/StandInLevelGrid.h"

#include <string>

#include "content/LevelTable.h"
#include "content/config/ScreenConstants.h"
#include "controls/Button.h"
#include "controls/VelvaneLabel.h"
#include "controls/VelvaneLabelUtil.h"
#include "engine/visual/TouchSprite.h"
#include "progress/UserData.h"
#include "screens/menu/LevelGrid.h"

namespace Velvane::Screens {

namespace {

using Pelmora2D::Vector2;
using Pelmora2D::Visual::Node;

// Rows only set the vertical step; with five columns the spacing fits slots 0 to 19.
constexpr int kRows = 4;
// Distance of the outer cells' centres from the screen's edges.
constexpr Vector2 kMargin{240, 160};
constexpr float kNumberFontSize = 16;

}  // namespace

StandInLevelGrid::StandInLevelGrid(int chapter, std::function<void(int)> select)
    : select_(std::move(select)), chapter_(chapter) {}

Vector2 StandInLevelGrid::SlotPosition(int slot) {
    const Vector2 size = Content::ScreenConstants::ScreenSize;
    const Vector2 centre = Content::ScreenConstants::ScreenCenter;
    const float columnStep = (size.X - 2 * kMargin.X) / (Columns - 1);
    const float rowStep = (size.Y - 2 * kMargin.Y) / (kRows - 1);
    // The top-left cell's centre, converted from y-up screen coordinates to offsets from the
    // screen centre.
    const Vector2 start{kMargin.X - centre.X, size.Y - kMargin.Y - centre.Y};
    // The row index grows downward, hence the minus. Slot 7 is column 2, row 1, so it lands at
    // start plus (2 columnStep, -rowStep).
    return start + Vector2{static_cast<float>(slot % Columns) * columnStep,
                           -static_cast<float>(slot / Columns) * rowStep};
}

void StandInLevelGrid::Initialize() {
    ClickableLayer::Initialize();
    const Gameplay::UserData& progress = Gameplay::UserData::Instance();
    // There is no bounds check, so chapter_ must index LevelsList.
    const std::vector<int>& levels = Content::LevelTable::LevelsList()[static_cast<std::size_t>(chapter_)];
    for (std::size_t slot = 0; slot < levels.size(); ++slot) {
        const int level = levels[slot];
        const Content::LevelPosition position{.Level = static_cast<int>(slot), .Chapter = chapter_};
        // The slot index is compared with the unlocked count: an unlocked count of 2 opens slots
        // 0, 1 and 2.
        const bool open = progress.GetUnlockedLevels(chapter_) >= position.Level &&
                          !progress.LockedByChapterProgress(position);
        auto item = Node::Create<Controls::Button>("menu/McButtonBackground", std::nullopt, std::nullopt);
        item->SetPosition(SlotPosition(position.Level));
        item->SetEnabled(open);
        if (!open) {
            item->SetOpacityFloat(ClosedOpacity);
        }
        std::shared_ptr<Controls::VelvaneLabel> number =
            Controls::VelvaneLabelUtil::CreateLabel(kNumberFontSize, "", false);
        // The label shows the 1-based slot, not the level id passed to select.
        number->SetTextString(std::to_string(slot + 1));
        item->AddChild(number, 1);
        item->TouchEndEvent().AddListener(Pelmora2D::ActionOf<Pelmora2D::Visual::NodeTouch>(
            [this, level](Pelmora2D::Visual::NodeTouch) { OnLevelClick(level); }));
        AddChild(item, 0);
        items_.push_back(item);
    }
}

void StandInLevelGrid::OnLevelClick(int level) {
    // Interactions go off before the scale check, so a click while the grid is scaled still locks
    // it without selecting anything.
    SetInteractionsEnabled(false);
    if (ScaleX() == restScale_ && select_) {
        select_(level);
    }
}

LevelGrid MakeLevelGrid(int chapter, Vector2 position, std::function<void(int)> select) {
    auto grid = Node::Create<StandInLevelGrid>(chapter, std::move(select));
    grid->SetPosition(position);
    StandInLevelGrid* view = grid.get();
    return LevelGrid{
        .View = grid,
        .RestScale = [view] { return view->RestScale(); },
        .SetRestScale = [view](float value) { view->SetRestScale(value); },
        .SetPosition = [view](Vector2 value) { view->SetPosition(value); },
    };
}

}  // namespace Velvane::Screens
