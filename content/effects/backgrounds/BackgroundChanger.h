#pragma once

#include <vector>

#include "engine/visual/Node.h"

namespace Velvane::Content::Effects {

// Cross-fades the main menu's chapter backgrounds as the chapter carousel turns: at a carousel
// position between two chapters, the background of the chapter before shows at 1 - fraction and
// the next one at the fraction; every other background is hidden. Positions wrap round the seven
// chapters in both directions.
class BackgroundChanger {
public:
    // backgrounds: one per chapter, in chapter order. Shows the first chapter's background.
    explicit BackgroundChanger(std::vector<Pelmora2D::Visual::NodePtr> backgrounds);

    // The carousel's continuous position; RefreshOpacity shows it.
    float MenuPosition() const noexcept { return menuPosition_; }
    void SetMenuPosition(float value) noexcept { menuPosition_ = value; }
    void RefreshOpacity();

    const std::vector<Pelmora2D::Visual::NodePtr>& Backgrounds() const noexcept { return backgrounds_; }
    int CurrentIndex() const noexcept { return currentIndex_; }
    int NextIndex() const noexcept { return nextIndex_; }
    // How far the carousel is from CurrentIndex toward NextIndex, 0 to 1.
    float Fraction() const noexcept { return fraction_; }

private:
    // A background's node, or an ArgumentOutOfRangeException past the list.
    Pelmora2D::Visual::Node& At(int index) const;

    std::vector<Pelmora2D::Visual::NodePtr> backgrounds_;
    float menuPosition_ = 0;
    int currentIndex_ = 0;
    int nextIndex_ = 0;
    float fraction_ = 0;
};

}  // namespace Velvane::Content::Effects
