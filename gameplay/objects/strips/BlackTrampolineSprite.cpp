/*
 * Colours the trampoline band from a bright and a dark colour, chosen by IsWhite: the white
 * subclass's greys from the constants table, otherwise this class's own pair. Band stations blend
 * by distance from the middle, and the border's second half copies the first.
 */
#include "gameplay/objects/strips/BlackTrampolineSprite.h"

#include <cmath>

#include "content/tables/VelvaneConstants.h"
#include "gameplay/objects/strips/BlackDrawUtil.h"
#include "gameplay/objects/strips/WhiteTrampolineSprite.h"

namespace Velvane::Gameplay {

namespace Graphics = Pelmora2D::Graphics;

bool BlackTrampolineSprite::IsWhite() const {
    return dynamic_cast<const WhiteTrampolineSprite*>(this) != nullptr;
}

Graphics::Color BlackTrampolineSprite::Bright() const {
    return IsWhite() ? Content::VelvaneConstants::WhiteLightColor : BrightColor;
}

Graphics::Color BlackTrampolineSprite::Dark() const {
    return IsWhite() ? Content::VelvaneConstants::WhiteDarkColor : DarkColor;
}

Graphics::Color BlackTrampolineSprite::GetIntermidiateColorLineSize(int index, int count) const {
    const float half = static_cast<float>(count) / 2.0f;
    // Distance from the middle station as a fraction of half the count: count 10 gives t = 0 at
    // index 5 and t = 1 at indices 0 and 10.
    const float t = std::fabs(static_cast<float>(index) - half) / half;
    return Graphics::Color::Lerp(Bright(), Dark(), t);
}

void BlackTrampolineSprite::SetBorderColors() {
    if (borderVertices_.empty()) {
        return;
    }
    const int half = BorderPointsCount() / 2;
    BlackDrawUtil::SetBorderColors(half, Dark(), Bright(), EndColor(), borderVertices_);
    const std::size_t first = 6 * static_cast<std::size_t>(half);
    // Copies the colours of the first 6 × half vertices onto the next 6 × half, stopping at the
    // end of the buffer; half 4 copies vertices 0..23 onto 24..47.
    for (std::size_t k = 0; first + k < borderVertices_.size() && k < first; ++k) {
        borderVertices_[first + k].Color = borderVertices_[k].Color;
    }
}

}  // namespace Velvane::Gameplay
