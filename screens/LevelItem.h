#pragma once

#include <memory>

#include "content/LevelPosition.h"
#include "controls/Button.h"

namespace Velvane::Screens {

// One level's button in a chapter's grid: the open or closed background, the level's number
// (slot + 1) in digit sprites, and for an open level three energy marks, filled up to the lights
// of its best result. A level locked by the chapters' progress (bonus levels not yet available)
// shows at half opacity without a number. Only an open level clicks.
class LevelItem : public Controls::Button {
public:
    static constexpr float NumberX = -11;
    static constexpr float TensX = -12;
    static constexpr float UnitsX = 12;
    static constexpr float EnergyX = 36;
    static constexpr float EnergyStep = 22;
    static constexpr float LockedOpacity = 0.5f;
    // The touch area around the centre, in the item's own units.
    static constexpr float TouchWidth = 100;
    static constexpr float TouchHeight = 80;

    // levelIndex is a level file number of the level table.
    LevelItem(int levelIndex, bool enabled, bool locked);

    int LevelIndex() const noexcept { return levelIndex_; }
    int Slot() const noexcept { return position_.Level; }
    int Chapter() const noexcept { return position_.Chapter; }
    bool ItemEnabled() const noexcept { return itemEnabled_; }
    bool Locked() const noexcept { return locked_; }
    // The digit sprite, or the holder of two; none for a locked level.
    const std::shared_ptr<Pelmora2D::Visual::Node>& Number() const noexcept { return number_; }
    // Filled (or not) from the bottom; empty for a closed level.
    const std::vector<std::shared_ptr<Pelmora2D::Visual::Sprite>>& EnergySprites() const noexcept {
        return energy_;
    }

    Pelmora2D::RectangleFloat CalculateBounds() override;
    // Passed on to the button only while the level is open.
    void TouchEnd(Pelmora2D::Input::Touch& touch) override;

protected:
    void Initialize() override;

private:
    void CreateLabel();
    std::shared_ptr<Pelmora2D::Visual::Sprite> CreateDigitChapter(int digit) const;

    int levelIndex_;
    Content::LevelPosition position_;
    bool itemEnabled_;
    bool locked_;
    std::shared_ptr<Pelmora2D::Visual::Node> number_;
    std::vector<std::shared_ptr<Pelmora2D::Visual::Sprite>> energy_;
};

}  // namespace Velvane::Screens
