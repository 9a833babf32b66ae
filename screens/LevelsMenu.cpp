/*
 * Builds the level grid of one chapter and turns clicks on it into a selected level number. The
 * constructor checks the chapter index and places the layer. Initialize lays out one LevelItem per
 * entry of the chapter's level list, shifting the start for the short chapter and for the rose
 * button, and adds the bonus notice when levels remain unavailable. Level and rose clicks count
 * only while the layer's x scale equals restScale_, which the rose setup also changes. SetPosition
 * moves the notice by a share of the grid's own moves.
 */
#include "screens/LevelsMenu.h"

#include <string>

#include "content/LevelTable.h"
#include "content/config/ScreenConstants.h"
#include "content/tables/VelvaneConstants.h"
#include "controls/Button.h"
#include "controls/VelvaneLabel.h"
#include "controls/VelvaneLabelUtil.h"
#include "engine/util/Exceptions.h"
#include "engine/visual/Sprite.h"
#include "progress/UserData.h"
#include "screens/LevelGridArt.h"
#include "screens/LevelItem.h"

namespace Velvane::Screens {

namespace {

using Pelmora2D::Vector2;
using Pelmora2D::Graphics::Color;
using Pelmora2D::Visual::Node;
using Pelmora2D::Visual::Sprite;

// Chapter indexes with their own layout or look.
constexpr int kRoseChapter = 4;
constexpr int kShortChapter = 5;
constexpr int kBonusChapter = 6;
constexpr std::string_view kNoticeKey = "COMPLETE_MORE_CHAPTERS";
// The design screen (1066.6666 x 640) and its centre.
constexpr Vector2 kScreenSize = Content::ScreenConstants::ScreenSize;
constexpr Vector2 kScreenCenter = Content::ScreenConstants::ScreenCenter;

std::string Art(std::string_view name) {
    return std::string(LevelGridArt::Folder) + "/" + std::string(name);
}

}  // namespace

Content::LevelPosition LevelsMenu::GetLevelPosition(int level) {
    return Content::LevelTable::GetLevelPosition(level);
}

int LevelsMenu::GetLevelIndex(const Content::LevelPosition& position) {
    return Content::LevelTable::GetLevelIndex(position);
}

const std::array<std::vector<int>, 7>& LevelsMenu::LevelsList() {
    return Content::LevelTable::LevelsList();
}

LevelsMenu::LevelsMenu(int chapter, Vector2 position) : chapter_(chapter), constructionPosition_(position) {
    // An index outside the table throws before any node work is done.
    if (chapter < 0 || chapter >= Content::LevelTable::ChaptersCount) {
        throw Pelmora2D::IndexOutOfRangeException("Index was outside the bounds of the array.");
    }
    SetPriority(0);
    SetPosition(position);
}

LevelsMenu::~LevelsMenu() = default;

void LevelsMenu::Initialize() {
    ClickableLayer::Initialize();
    const std::vector<int>& levels = LevelsList()[static_cast<std::size_t>(chapter_)];
    const auto count = static_cast<int>(levels.size());
    // Example: columnStep = (1066.67 - 480) / 4 ≈ 146.67 and rowStep = (640 - 320) / 3 ≈ 106.67,
    // with the five columns that Columns = 20 / 4 gives.
    const float columnStep = (kScreenSize.X - 2 * Margin.X) / static_cast<float>(Columns - 1);
    const float rowStep = (kScreenSize.Y - 2 * Margin.Y) / static_cast<float>(Rows - 1);
    // The centre of slot 0: the top-left cell.
    Vector2 start{Margin.X - kScreenCenter.X, kScreenSize.Y - Margin.Y - kScreenCenter.Y};
    // Example: 7 levels make (7 + 4) / 5 = 2 rows, so start.Y = 1 × rowStep × 0.5 ≈ 53.3 and the
    // two rows sit at about ±53.3.
    if (chapter_ == kShortChapter) {
        // Its rows centred on the origin.
        start.Y = static_cast<float>((count + Columns - 1) / Columns - 1) * rowStep * 0.5f;
    }
    Gameplay::UserData& progress = Gameplay::UserData::Instance();
    // The rose takes space below the rows, so it also moves the start of the rows.
    if (chapter_ == kRoseChapter && progress.LastLevelOpen()) {
        start = CreateRoseButton(start);
    }
    const int unlocked = progress.GetUnlockedLevels(chapter_);
    for (int i = 0; i < count; ++i) {
        const int level = levels[static_cast<std::size_t>(i)];
        const Content::LevelPosition position = GetLevelPosition(level);
        const bool locked = progress.LockedByChapterProgress(position);
        // Example: with 3 unlocked, slots 0 to 3 are open and slot 4 is closed; a level locked by
        // chapter progress is closed whatever its slot.
        const bool enabled = unlocked >= position.Level && !locked;
        auto item = Node::Create<LevelItem>(level, enabled, locked);
        item->SetBaseScale(ItemScale);
        item->SetScale(ItemScale);
        AddChild(item, 0);
        // Example: i = 7 lands in column 2 of row 1, at start + (2 × 146.67, -106.67).
        item->SetPosition(start + Vector2(static_cast<float>(i % Columns) * columnStep,
                                          -static_cast<float>(i / Columns) * rowStep));
        // Each item reports to OnLevelClick, whether open or closed; the item itself holds back
        // clicks on closed levels.
        item->TouchEndEvent().AddListener(
            Pelmora2D::ActionOf<Pelmora2D::Visual::NodeTouch>::Bind<&LevelsMenu::OnLevelClick>(this));
        if (chapter_ == kShortChapter) {
            item->SetColor(Color::Lerp(Color::White(), Content::VelvaneConstants::VioletColor, 0.5f));
        } else if (chapter_ == kBonusChapter) {
            item->SetColor(Color::Lerp(Color::White(), Content::VelvaneConstants::GreenColor, 0.5f));
        }
        items_.push_back(std::move(item));
    }
    // The notice appears only while the bonus chapter has more levels than are available.
    if (chapter_ == kBonusChapter && progress.AvailableBonusLevels() < count) {
        CreateUnlockButton(rowStep);
    }
}

Vector2 LevelsMenu::CreateRoseButton(Vector2 start) {
    rose_ = Node::Create<Controls::Button>(Art(LevelGridArt::RoseButton), std::nullopt, std::nullopt);
    AddChild(rose_, 0);
    // Its picture's height before any scale.
    const float height = rose_->Size().Y;
    // With the design centre at half the screen, x comes to 0; y lies 15 units plus half the
    // rose's height below the bottom margin line.
    rose_->SetPosition(Vector2(kScreenSize.X * 0.5f, Margin.Y - height / 2 - 15) - kScreenCenter);
    rose_->TouchEndEvent().AddListener(
        Pelmora2D::ActionOf<Pelmora2D::Visual::NodeTouch>::Bind<&LevelsMenu::OnRoseClick>(this));
    rose_->SetBaseScale(RoseScale);
    rose_->SetScale(RoseScale);
    // The layer's scale and restScale_ are set together, so at this scale clicks pass the check in
    // OnLevelClick and OnRoseClick.
    SetScale(RoseRestScale);
    restScale_ = RoseRestScale;
    for (const float side : {1.0f, -1.0f}) {
        auto ornament = Node::Create<Sprite>(Art(LevelGridArt::Ornament));
        ornament->SetPosition(rose_->Position() + Vector2(side * OrnamentOffset, 0));
        // The left one mirrored.
        ornament->SetScaleVec({side * RoseScale, RoseScale});
        AddChild(ornament, 0);
        ornaments_.push_back(std::move(ornament));
    }
    // The returned start moves the rows up by half the rose's height, less 15.
    return {start.X, start.Y + height / 2 - 15};
}

void LevelsMenu::CreateUnlockButton(float rowStep) {
    // Example: 7 available bonus levels give 7 / 5 = 1 in integer division, so the notice sits at
    // y = -rowStep / 2 ≈ -53.3.
    const int available = Gameplay::UserData::Instance().AvailableBonusLevels();
    // The middle of the rows not yet available.
    noticeBase_ = {0, -static_cast<float>(available / Columns) * rowStep * 0.5f};
    notice_ = Node::Create<Sprite>(Art(LevelGridArt::MoreLevels));
    notice_->SetPosition(noticeBase_);
    notice_->SetScale(NoticeScale);
    notice_->SetColor(Content::VelvaneConstants::GreenColor);
    AddChild(notice_, 0);
    std::shared_ptr<Controls::VelvaneLabel> label =
        Controls::VelvaneLabelUtil::CreateLabel(NoticeFontSize, kNoticeKey, true);
    // Multiplies the label's existing scale rather than replacing it.
    label->SetScaleVec({label->ScaleX() * NoticeLabelScale, label->ScaleY() * NoticeLabelScale});
    label->SetY(NoticeLabelY);
    notice_->AddChild(label, 0);
}

void LevelsMenu::SetPosition(Vector2 value) {
    ClickableLayer::SetPosition(value);
    // The constructor's SetPosition call runs before any notice exists, which this check allows
    // for.
    if (notice_) {
        // Example: moving the grid 100 units right of where it was made puts the notice 70 units
        // right of noticeBase_.
        notice_->SetPosition(noticeBase_ + (value - constructionPosition_) * NoticeFollow);
    }
}

void LevelsMenu::OnLevelClick(Pelmora2D::Visual::NodeTouch touch) {
    // No second click: this one ends the grid's part.
    SetInteractionsEnabled(false);
    // Only once the grid has come to rest.
    if (ScaleX() == restScale_) {
        // A touch from any node that is not a LevelItem sends nothing.
        if (auto* item = dynamic_cast<LevelItem*>(touch.Node)) {
            selectLevel_.SendObject(item->LevelIndex());
        }
    }
}

void LevelsMenu::OnRoseClick(Pelmora2D::Visual::NodeTouch /*touch*/) {
    if (ScaleX() == restScale_) {
        // The rose always selects the table's final level number.
        selectLevel_.SendObject(Content::LevelTable::FinalLevel);
    }
}

}  // namespace Velvane::Screens
