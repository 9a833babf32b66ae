/*
 * Picks the controls' colour for a chapter index. The two special chapters are checked first, then
 * the black chapter gets a scaled dark blue. Every other index, including out-of-range ones, gets
 * the grey.
 */
#include "controls/LookColors.h"

#include "content/tables/VelvaneConstants.h"

namespace Velvane::Controls {

namespace {

constexpr int kBlackChapter = 1;
constexpr int kValentineChapter = 5;
constexpr int kLastChapter = 6;

}  // namespace

Pelmora2D::Graphics::Color LookColor(int chapterIndex, float darkBlueFactor) {
    using Content::VelvaneConstants;
    if (chapterIndex == kValentineChapter) {
        return VelvaneConstants::VioletColor;
    }
    if (chapterIndex == kLastChapter) {
        return VelvaneConstants::GreenColor;
    }
    // darkBlueFactor scales only the dark blue. PausePanel, for example, passes 1.5.
    return chapterIndex == kBlackChapter ? VelvaneConstants::DarkBlueColor * darkBlueFactor
                                         : VelvaneConstants::InterfaceGreyColor;
}

}  // namespace Velvane::Controls
