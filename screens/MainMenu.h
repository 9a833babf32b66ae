#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/ITouchListener.h"
#include "engine/util/EventSender.h"
#include "engine/util/Vector.h"
#include "engine/visual/Node.h"

namespace Pelmora2D::Visual {
class LayerColor;
class Sprite;
}  // namespace Pelmora2D::Visual

namespace Velvane::Screens {

// The main menu in its least form, standing in for the chapter carousel and the level grids: the
// titles of the seven chapters in a column, one of them selected. Left and Right move the
// selection over the open chapters, Enter or a click on an open chapter's title starts that
// chapter's furthest open level (the one to play next), reported once through LevelChosenEvent.
// The menu plays the song "menu" and remembers the last chosen level for the next menu, which
// opens on that level's chapter.
//
// Made with Node::Create<MainMenu>() while an engine game runs; it registers with the game's touch
// and keys controllers until disposed. Positions are design units of the root, y up.
class MainMenu : public Pelmora2D::Visual::Node, public Pelmora2D::Input::ITouchListener {
public:
    static constexpr int ChaptersCount = 7;
    // The final level's chapter in the menu: the one whose grid holds its button.
    static constexpr int FinalLevelChapter = 4;
    static constexpr float RowHeight = 80;
    static constexpr float RowWidth = 600;
    static constexpr float TitleFontSize = 16;
    static constexpr float LockedOpacity = 0.35f;

    // The level file number chosen last in this run, -1 before any.
    static inline int LastSelectedLevel = -1;

    MainMenu();
    ~MainMenu() override;

    // Sends the chosen level file number, once per menu.
    Pelmora2D::Events::EventSender<int>& LevelChosenEvent() noexcept { return levelChosen_; }

    // Turns the menu to a chapter index (after a level that ended a chapter).
    void ShowChapter(int chapter);
    int SelectedChapter() const noexcept { return selected_; }
    // A chapter index is open: the story chapters the progress store has opened, and the bonus
    // chapter, which always has levels open.
    bool ChapterOpen(int chapter) const;
    // The chapter's furthest open level (level file number).
    int LevelToStart(int chapter) const;
    // Starts the chapter's level when the chapter is open and nothing was chosen yet.
    void ChooseChapter(int chapter);
    bool LevelChosen() const noexcept { return !levelChosen_.Enabled(); }

    void OnLeftKey();
    void OnRightKey();
    void OnEnterKey();

    // The centre of a chapter's title row; the chapter whose row holds a point, if any.
    Pelmora2D::Vector2 RowCenter(int chapter) const;
    std::optional<int> ChapterAt(Pelmora2D::Vector2 point) const;
    const std::vector<Pelmora2D::Visual::NodePtr>& Titles() const noexcept { return titles_; }

    bool TouchBegin(Pelmora2D::Input::Touch& touch) override;
    bool TouchMove(Pelmora2D::Input::Touch& touch) override;
    void TouchEnd(Pelmora2D::Input::Touch& touch) override;

    // The message key of a chapter's title: "CHAPTER1" to "CHAPTER7".
    static std::string TitleKey(int chapter);

protected:
    void Initialize() override;
    void DisposeCore(bool disposing) override;

private:
    void RefreshSelection();
    void MoveSelection(int step);
    std::optional<int> ChapterUnder(const Pelmora2D::Input::Touch& touch);
    void RemoveListeners();

    Pelmora2D::Events::EventSender<int> levelChosen_;
    Pelmora2D::Vector2 rootSize_;
    std::shared_ptr<Pelmora2D::Visual::LayerColor> background_;
    std::shared_ptr<Pelmora2D::Visual::Sprite> selection_;
    std::vector<Pelmora2D::Visual::NodePtr> titles_;
    int selected_ = 0;
    std::optional<int> pressed_;
    bool listening_ = false;
};

}  // namespace Velvane::Screens
