#include "content/effects/backgrounds/BackgroundChanger.h"

#include "content/tables/VelvaneConstants.h"
#include "engine/util/Exceptions.h"
#include "engine/util/Maths.h"
#include "engine/util/Numbers.h"

namespace Velvane::Content::Effects {

namespace Maths = Pelmora2D::Maths;

namespace {

constexpr int Chapters = VelvaneConstants::ChaptersCount;

void ShowAt(Pelmora2D::Visual::Node& background, float opacity) {
    background.SetOpacityFloat(opacity);
    background.SetVisible(Pelmora2D::Numbers::TruncateToInt(opacity * 255) > 0);
}

}  // namespace

BackgroundChanger::BackgroundChanger(std::vector<Pelmora2D::Visual::NodePtr> backgrounds)
    : backgrounds_(std::move(backgrounds)) {
    RefreshOpacity();
}

Pelmora2D::Visual::Node& BackgroundChanger::At(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= backgrounds_.size() || !backgrounds_[index]) {
        throw Pelmora2D::ArgumentOutOfRangeException(
            "index",
            "Index was out of range. Must be non-negative and less than the size of the collection.");
    }
    return *backgrounds_[static_cast<std::size_t>(index)];
}

void BackgroundChanger::RefreshOpacity() {
    const float position = Maths::ModPositive(menuPosition_, Chapters);
    // A position a hair below a whole turn wraps to exactly N in single precision: that is chapter 0.
    currentIndex_ = Pelmora2D::Numbers::TruncateToInt(position) % Chapters;
    const float offset = menuPosition_ - static_cast<float>(currentIndex_);
    // The offset less the whole turns in it: what is left of the step to the next chapter.
    fraction_ = offset - Maths::Round(offset, Chapters);
    nextIndex_ = (currentIndex_ + 1) % Chapters;
    for (const Pelmora2D::Visual::NodePtr& background : backgrounds_) {
        if (background) {
            background->SetVisible(false);
        }
    }
    ShowAt(At(currentIndex_), 1 - fraction_);
    ShowAt(At(nextIndex_), fraction_);
}

}  // namespace Velvane::Content::Effects
