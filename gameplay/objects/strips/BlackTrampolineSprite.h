#pragma once

#include "gameplay/objects/strips/BlackSnotSprite.h"

namespace Velvane::Gameplay {

// The trampoline's band in the black look: light in its middle and dark toward both ends, along
// the band and along the border (the white look's band, its subclass, in greys). The first station
// keeps the black band's start colour in both looks.
class BlackTrampolineSprite : public BlackSnotSprite {
public:
    static constexpr Pelmora2D::Graphics::Color BrightColor{0, 254, 254};
    static constexpr Pelmora2D::Graphics::Color DarkColor{0, 94, 118};

    using BlackSnotSprite::BlackSnotSprite;

    // Bright in the middle station (t = 0), dark at the ends (t = 1), t = |index - count / 2| / (count / 2).
    Pelmora2D::Graphics::Color GetIntermidiateColorLineSize(int index, int count) const override;

protected:
    // Colours the built border: its first half dark, light, dark; its second half the same, vertex
    // by vertex.
    void SetBorderColors() override;

private:
    bool IsWhite() const;
    Pelmora2D::Graphics::Color Bright() const;
    Pelmora2D::Graphics::Color Dark() const;
};

}  // namespace Velvane::Gameplay
