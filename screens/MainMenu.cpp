#include "screens/MainMenu.h"

#include <algorithm>
#include <cmath>

#include "content/LevelTable.h"
#include "content/config/VelvaneConfig.h"
#include "content/tables/VelvaneConstants.h"
#include "controls/VelvaneLabel.h"
#include "controls/VelvaneLabelUtil.h"
#include "engine/core/Pelmora2DGame.h"
#include "engine/input/Key.h"
#include "engine/input/KeysController.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchController.h"
#include "engine/sound/SoundManager.h"
#include "engine/visual/LayerColor.h"
#include "engine/visual/Sprite.h"
#include "progress/UserData.h"

namespace Velvane::Screens {

namespace {

using Pelmora2D::Pelmora2DGame;
using Pelmora2D::Vector2;
using Pelmora2D::Graphics::Color;
using Pelmora2D::Input::Key;
using Pelmora2D::Visual::Node;

constexpr char kWhitePixel[] = "menu/whitePixel";
constexpr Color kBackgroundColor(34, 52, 78);
constexpr Color kSelectionColor(64, 104, 150);
constexpr Color kSelectedTitleColor = Color::White();
constexpr int kBonusChapter = 6;
// The touch controller's priority of menus: after the buttons of the screen.
constexpr int kTouchPriority = 1;

}  // namespace

MainMenu::MainMenu() = default;

MainMenu::~MainMenu() = default;

std::string MainMenu::TitleKey(int chapter) {
    return "CHAPTER" + std::to_string(chapter + 1);
}

void MainMenu::Initialize() {
    Node::Initialize();
    rootSize_ = Content::VelvaneConfig::RootSize();

    background_ = Node::Create<Pelmora2D::Visual::LayerColor>(kBackgroundColor,
                                                              Pelmora2DGame::LoadSpriteData(kWhitePixel));
    AddChild(background_, -1);
    selection_ = Node::Create<Pelmora2D::Visual::Sprite>(kWhitePixel);
    const Vector2 picture = selection_->TextureSize();
    selection_->SetScaleVec({RowWidth / picture.X, (RowHeight - 8) / picture.Y});
    selection_->SetColor(kSelectionColor);
    AddChild(selection_, 0);

    for (int chapter = 0; chapter < ChaptersCount; ++chapter) {
        std::shared_ptr<Controls::VelvaneLabel> title =
            Controls::VelvaneLabelUtil::CreateMultilineLabel(TitleFontSize, TitleKey(chapter));
        title->SetPosition(RowCenter(chapter));
        if (!ChapterOpen(chapter)) {
            title->SetOpacityFloat(LockedOpacity);
        }
        AddChild(title, 1);
        titles_.push_back(title);
    }

    if (LastSelectedLevel != -1) {
        const Content::LevelPosition last = Content::LevelTable::GetLevelPosition(LastSelectedLevel);
        selected_ = last.Level == -1 ? FinalLevelChapter : last.Chapter;
    }
    RefreshSelection();

    Pelmora2D::Sound::SoundManager::PlayMusic("menu");
    if (Pelmora2DGame* game = Pelmora2DGame::Instance()) {
        game->TouchController().AddListener(*this, kTouchPriority);
        game->KeysController().AddKeyListener(Key::Left, Pelmora2D::Action::Bind<&MainMenu::OnLeftKey>(this));
        game->KeysController().AddKeyListener(Key::Right, Pelmora2D::Action::Bind<&MainMenu::OnRightKey>(this));
        game->KeysController().AddKeyListener(Key::Enter, Pelmora2D::Action::Bind<&MainMenu::OnEnterKey>(this));
        listening_ = true;
    }
}

void MainMenu::DisposeCore(bool disposing) {
    if (disposing) {
        RemoveListeners();
        levelChosen_.SetEnabled(false);
    }
    Node::DisposeCore(disposing);
}

void MainMenu::RemoveListeners() {
    if (!listening_) {
        return;
    }
    listening_ = false;
    Pelmora2DGame* game = Pelmora2DGame::Instance();
    if (game == nullptr) {
        return;
    }
    if (game->TouchController().HasListener(*this)) {
        game->TouchController().RemoveListener(*this);
    }
    game->KeysController().RemoveKeyListener(Key::Left, Pelmora2D::Action::Bind<&MainMenu::OnLeftKey>(this));
    game->KeysController().RemoveKeyListener(Key::Right, Pelmora2D::Action::Bind<&MainMenu::OnRightKey>(this));
    game->KeysController().RemoveKeyListener(Key::Enter, Pelmora2D::Action::Bind<&MainMenu::OnEnterKey>(this));
}

Vector2 MainMenu::RowCenter(int chapter) const {
    const float middle = static_cast<float>(ChaptersCount - 1) / 2;
    return {rootSize_.X / 2, rootSize_.Y / 2 + (middle - static_cast<float>(chapter)) * RowHeight};
}

std::optional<int> MainMenu::ChapterAt(Vector2 point) const {
    for (int chapter = 0; chapter < ChaptersCount; ++chapter) {
        const Vector2 centre = RowCenter(chapter);
        if (std::abs(point.X - centre.X) <= RowWidth / 2 && std::abs(point.Y - centre.Y) < RowHeight / 2) {
            return chapter;
        }
    }
    return std::nullopt;
}

bool MainMenu::ChapterOpen(int chapter) const {
    if (chapter < 0 || chapter >= ChaptersCount) {
        return false;
    }
    return chapter == kBonusChapter || chapter < Gameplay::UserData::Instance().UnlockedChapters();
}

int MainMenu::LevelToStart(int chapter) const {
    const Gameplay::UserData& progress = Gameplay::UserData::Instance();
    const int count = static_cast<int>(Content::LevelTable::LevelsList()[static_cast<std::size_t>(chapter)].size());
    int slot = std::clamp(progress.GetUnlockedLevels(chapter), 0, count - 1);
    if (chapter == kBonusChapter) {
        slot = std::min(slot, progress.AvailableBonusLevels() - 1);
    }
    return Content::LevelTable::GetLevelIndex({.Level = slot, .Chapter = chapter});
}

void MainMenu::ShowChapter(int chapter) {
    selected_ = std::clamp(chapter, 0, ChaptersCount - 1);
    RefreshSelection();
}

void MainMenu::RefreshSelection() {
    const Vector2 centre = RowCenter(selected_);
    // The white pixel hangs from its top-left corner.
    selection_->SetPosition({centre.X - RowWidth / 2, centre.Y + (RowHeight - 8) / 2});
    for (int chapter = 0; chapter < ChaptersCount; ++chapter) {
        titles_[static_cast<std::size_t>(chapter)]->SetColor(
            chapter == selected_ ? kSelectedTitleColor : Content::VelvaneConstants::InterfaceGreyColor);
    }
}

void MainMenu::MoveSelection(int step) {
    if (LevelChosen()) {
        return;
    }
    for (int chapter = selected_ + step; chapter >= 0 && chapter < ChaptersCount; chapter += step) {
        if (ChapterOpen(chapter)) {
            selected_ = chapter;
            RefreshSelection();
            return;
        }
    }
}

void MainMenu::OnLeftKey() {
    MoveSelection(-1);
}

void MainMenu::OnRightKey() {
    MoveSelection(1);
}

void MainMenu::OnEnterKey() {
    ChooseChapter(selected_);
}

void MainMenu::ChooseChapter(int chapter) {
    if (LevelChosen() || !ChapterOpen(chapter)) {
        return;
    }
    selected_ = chapter;
    RefreshSelection();
    const int level = LevelToStart(chapter);
    LastSelectedLevel = level;
    levelChosen_.SetEnabled(false);
    levelChosen_.SendObject(level);
}

std::optional<int> MainMenu::ChapterUnder(const Pelmora2D::Input::Touch& touch) {
    return ChapterAt(GlobalToLocal(touch.Position, true));
}

bool MainMenu::TouchBegin(Pelmora2D::Input::Touch& touch) {
    pressed_ = ChapterUnder(touch);
    return pressed_.has_value();
}

bool MainMenu::TouchMove(Pelmora2D::Input::Touch& /*touch*/) {
    return true;
}

void MainMenu::TouchEnd(Pelmora2D::Input::Touch& touch) {
    const std::optional<int> released = ChapterUnder(touch);
    if (pressed_ && released == pressed_) {
        ChooseChapter(*released);
    }
    pressed_.reset();
}

}  // namespace Velvane::Screens
