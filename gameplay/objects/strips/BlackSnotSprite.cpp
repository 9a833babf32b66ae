/*
 * Colours the black look's tentacle band with a ramp between two fixed teal colours. After the
 * spring band's base allocation it paints the band's triangles once, and leaves them as they are
 * when the neck would be recoloured. It hands the border to BlackDrawUtil, with the glow-tinted
 * end colour on the outer edge. The circles at the two ends take the two initial colours.
 */
#include "gameplay/objects/strips/BlackSnotSprite.h"

#include "gameplay/objects/strips/BlackDrawUtil.h"

namespace Velvane::Gameplay {

namespace Graphics = Pelmora2D::Graphics;

BlackSnotSprite::BlackSnotSprite(const Content::Effects::IPlayScreen& game, SnotBodyClipBase& owner,
                                 float startWidth, float neckWidth, float endWidth)
    : SpringSnotSprite(game, owner, startWidth, neckWidth, endWidth) {
    SetBorderWidth(BlackBorderWidth);
}

Graphics::Color BlackSnotSprite::InitialStartColor() const {
    return Graphics::Color(0, 94, 118);
}

Graphics::Color BlackSnotSprite::InitialEndColor() const {
    return Graphics::Color(0, 254, 254);
}

Graphics::Color BlackSnotSprite::GetIntermidiateColorLineSize(int index, int count) const {
    return Graphics::Color::Lerp(InitialStartColor(), InitialEndColor(),
                                 static_cast<float>(index) / static_cast<float>(count));
}

Graphics::Color BlackSnotSprite::EndColor() const {
    Graphics::Color color = InitialEndColor() * Glow();
    color.SetA(0);
    return color;
}

void BlackSnotSprite::CreateVectors(int count) {
    SpringSnotSprite::CreateVectors(count);
    // count outline points are the two smoothed edges of stations stations each.
    const int stations = count / 2;
    Graphics::Color current = InitialStartColor();
    // Segment j joins station j to station j + 1, and the loop makes stations - 1 segments. For
    // stations = 5 the next colours sit at 1/5, 2/5, 3/5 and 4/5 of the ramp, while station 0
    // keeps the pure start colour.
    for (int j = 0; j + 1 < stations; ++j) {
        const Graphics::Color next = GetIntermidiateColorLineSize(j + 1, stations);
        // Each segment has six vertices, two triangles: the pattern gives current to vertices 0, 2
        // and 3 and next to vertices 1, 4 and 5.
        const Graphics::Color pattern[6] = {current, next, current, current, next, next};
        const auto first = static_cast<std::size_t>(6 * j);
        for (std::size_t k = 0; k < 6; ++k) {
            polygonVertices_[first + k].Color = pattern[k];
        }
        current = next;
    }
}

void BlackSnotSprite::SetBorderColors() {
    // There is nothing to colour before the border vertices exist.
    if (borderVertices_.empty()) {
        return;
    }
    BlackDrawUtil::SetBorderColors(BorderPointsCount(), InitialStartColor(), InitialEndColor(), EndColor(),
                                   borderVertices_);
}

Graphics::Color BlackSnotSprite::GlowBetweenColors() const {
    Graphics::Color color = Graphics::Color::Lerp(InitialStartColor(), InitialEndColor(), Glow());
    color.SetA(0);
    return color;
}

Graphics::Color BlackSnotSprite::BaseCircleColor() const {
    return InitialStartColor();
}

Graphics::Color BlackSnotSprite::EndCircleColor() const {
    return InitialEndColor();
}

}  // namespace Velvane::Gameplay
