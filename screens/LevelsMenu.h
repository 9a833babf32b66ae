#pragma once

#include <array>
#include <memory>
#include <vector>

#include "content/LevelPosition.h"
#include "engine/util/EventSender.h"
#include "engine/util/Vector.h"
#include "engine/visual/ClickableLayer.h"
#include "engine/visual/NodeTouch.h"

namespace Pelmora2D::Visual {
class Sprite;
}

namespace Velvane::Controls {
class Button;
}

namespace Velvane::Screens {

class LevelItem;

// The level grid of one chapter, which the main menu opens when a chapter is chosen: one LevelItem
// per level of the chapter in rows of five, top row first, centred on the grid's origin; in
// chapter index 4, once its last level has a result, the final level's rose button below the rows;
// in the bonus chapter, a notice shown above levels that are still locked. The first click on an
// open level reports the level file number through SelectLevelEvent and leaves the grid without
// interactions; a click while the grid is still zooming to its rest scale starts nothing.
//
// The static part maps level file numbers to chapters and slots and back (the game's level table).
//
// Made with Node::Create<LevelsMenu>(chapter, position) while an engine game runs; positions are
// design units, y up. The opener scales the grid (RestScale, SetRestScale) and adds it.
class LevelsMenu : public Pelmora2D::Visual::ClickableLayer {
public:
    static constexpr int Rows = 4;
    static constexpr int Columns = 20 / Rows;
    // The distance of the outer cells' centres from the design screen's edges.
    static constexpr Pelmora2D::Vector2 Margin{240, 160};
    static constexpr float ItemScale = 1.0925f;
    static constexpr float RoseScale = 1.15f;
    static constexpr float RoseRestScale = 0.85f;
    // The rose's ornaments stand this far left and right of it.
    static constexpr float OrnamentOffset = 56;
    static constexpr float NoticeScale = 1.45f;
    static constexpr float NoticeFontSize = 20;
    static constexpr float NoticeLabelScale = 0.75f;
    static constexpr float NoticeLabelY = 6;
    // The notice moves by this share of the grid's moves.
    static constexpr float NoticeFollow = 0.7f;

    // ---- the level table ----
    // The chapter index and slot of a level file number (169: slot -1 of chapter index 0). A number
    // in no chapter is an ArgumentOutOfRangeException ("Invalid level index.").
    static Content::LevelPosition GetLevelPosition(int level);
    // The level file number at a chapter index and slot.
    static int GetLevelIndex(const Content::LevelPosition& position);
    static const std::array<std::vector<int>, 7>& LevelsList();

    // The grid of chapter index chapter (0 to 6), its origin at position.
    LevelsMenu(int chapter, Pelmora2D::Vector2 position);
    ~LevelsMenu() override;

    // Raised with the level file number of the clicked level (169 for the rose).
    Pelmora2D::Events::EventSender<int>& SelectLevelEvent() noexcept { return selectLevel_; }

    int Chapter() const noexcept { return chapter_; }
    // The scale the grid comes to rest at; clicks count only at exactly this x scale.
    float RestScale() const noexcept { return restScale_; }
    void SetRestScale(float value) noexcept { restScale_ = value; }

    // Moves the grid; the bonus notice follows by NoticeFollow of the move from the position the
    // grid was made at.
    void SetPosition(Pelmora2D::Vector2 value) override;

    const std::vector<std::shared_ptr<LevelItem>>& Items() const noexcept { return items_; }
    // None outside chapter index 4 or before its last level has a result.
    const std::shared_ptr<Controls::Button>& RoseButton() const noexcept { return rose_; }
    const std::vector<std::shared_ptr<Pelmora2D::Visual::Sprite>>& Ornaments() const noexcept {
        return ornaments_;
    }
    // None outside the bonus chapter or with all its levels available.
    const std::shared_ptr<Pelmora2D::Visual::Sprite>& Notice() const noexcept { return notice_; }

protected:
    void Initialize() override;

private:
    Pelmora2D::Vector2 CreateRoseButton(Pelmora2D::Vector2 start);
    void CreateUnlockButton(float rowStep);
    void OnLevelClick(Pelmora2D::Visual::NodeTouch touch);
    void OnRoseClick(Pelmora2D::Visual::NodeTouch touch);

    int chapter_;
    float restScale_ = 1;
    std::shared_ptr<Pelmora2D::Visual::Sprite> notice_;
    Pelmora2D::Events::EventSender<int> selectLevel_;
    Pelmora2D::Vector2 constructionPosition_;
    Pelmora2D::Vector2 noticeBase_;
    std::vector<std::shared_ptr<LevelItem>> items_;
    std::shared_ptr<Controls::Button> rose_;
    std::vector<std::shared_ptr<Pelmora2D::Visual::Sprite>> ornaments_;
};

}  // namespace Velvane::Screens
