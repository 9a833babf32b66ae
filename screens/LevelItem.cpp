/*
 * Builds one level button of a chapter grid. The constructor picks the background by whether the
 * level is open and looks up its chapter and slot in the level table. Initialize then applies the
 * locked opacity or adds the number label, tints a closed item of the dark blue chapter, and adds
 * three energy marks filled from the player's saved record. CreateLabel and CreateDigitChapter
 * make the digit sprites, and TouchEnd keeps closed items from clicking.
 */
#include "screens/LevelItem.h"

#include <string>

#include "content/LevelTable.h"
#include "content/tables/VelvaneConstants.h"
#include "engine/visual/Sprite.h"
#include "progress/UserData.h"
#include "screens/LevelGridArt.h"

namespace Velvane::Screens {

namespace {

using Pelmora2D::Graphics::Color;
using Pelmora2D::Visual::Node;
using Pelmora2D::Visual::Sprite;

// The chapter drawn in the dark blue look.
constexpr int kBlackChapter = 1;
constexpr int kEnergyMarks = 3;

std::string Art(std::string_view name) {
    return std::string(LevelGridArt::Folder) + "/" + std::string(name);
}

}  // namespace

LevelItem::LevelItem(int levelIndex, bool enabled, bool locked)
    : Button(Art(enabled ? LevelGridArt::ItemBackground : LevelGridArt::ItemInactive),
             Art(LevelGridArt::ItemSelected), std::nullopt),
      levelIndex_(levelIndex),
      position_(Content::LevelTable::GetLevelPosition(levelIndex)),
      itemEnabled_(enabled),
      locked_(locked) {}

void LevelItem::Initialize() {
    Button::Initialize();
    // A locked item gets no number label at all.
    if (locked_) {
        SetOpacityFloat(LockedOpacity);
    } else {
        CreateLabel();
    }
    const std::optional<Gameplay::LevelData> record =
        Gameplay::UserData::Instance().GetLevelData(position_.GlobalPosition());
    SetEnabled(itemEnabled_);
    // A closed item stops after its tint and gets no energy marks.
    if (!itemEnabled_) {
        if (position_.Chapter == kBlackChapter) {
            SetColor(Color::Lerp(Color::White(), Content::VelvaneConstants::DarkBlueColor, 0.7f));
        }
        return;
    }
    for (int k = 0; k < kEnergyMarks; ++k) {
        // Example: a record with 2 stars fills marks 0 and 1 and leaves mark 2 empty; no record
        // leaves all three empty.
        const bool filled = record && record->Stars > k;
        auto mark = Node::Create<Sprite>(Art(filled ? LevelGridArt::Energy : LevelGridArt::EnergyInactive));
        // k - 1 places the three marks at -22, 0 and 22 around the item's centre.
        mark->SetPosition({EnergyX, static_cast<float>(k - 1) * EnergyStep});
        // A tint of the item does not reach a filled mark.
        mark->SetOwnColor(filled);
        AddChild(mark, 0);
        energy_.push_back(std::move(mark));
    }
}

void LevelItem::CreateLabel() {
    // Slots count from 0, so slot 0 shows "1".
    const int number = position_.Level + 1;
    if (number < 10) {
        number_ = CreateDigitChapter(number);
    } else {
        number_ = Node::Create();
        std::shared_ptr<Sprite> tens = CreateDigitChapter(number / 10);
        tens->SetX(TensX);
        number_->AddChild(tens, 0);
        std::shared_ptr<Sprite> units = CreateDigitChapter(number % 10);
        units->SetX(UnitsX);
        number_->AddChild(units, 0);
    }
    number_->SetPosition({NumberX, 0});
    AddChild(number_, 0);
}

std::shared_ptr<Sprite> LevelItem::CreateDigitChapter(int digit) const {
    auto sprite = Node::Create<Sprite>(Art(LevelGridArt::DigitPrefix) + std::to_string(digit));
    const bool black = position_.Chapter == kBlackChapter;
    sprite->SetColor(black ? Color::Lerp(Color::White(), Content::VelvaneConstants::DarkBlueColor, 0.5f)
                           : Content::VelvaneConstants::InterfaceGreyColor);
    // A closed level's digits are dimmed: to 150/255 in the dark blue chapter, 80/255 in the
    // others.
    if (!itemEnabled_) {
        sprite->SetOpacityFloat((black ? 150.0f : 80.0f) / 255.0f);
    }
    return sprite;
}

Pelmora2D::RectangleFloat LevelItem::CalculateBounds() {
    // A rectangle centred on the item's origin, 100 by 80 before the item's scale.
    return {-TouchWidth / 2, -TouchHeight / 2, TouchWidth, TouchHeight};
}

void LevelItem::TouchEnd(Pelmora2D::Input::Touch& touch) {
    if (itemEnabled_) {
        Button::TouchEnd(touch);
    }
}

}  // namespace Velvane::Screens
