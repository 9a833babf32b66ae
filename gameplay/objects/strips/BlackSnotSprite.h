#pragma once

#include "gameplay/objects/strips/SpringSnotSprite.h"

namespace Velvane::Gameplay {

// The black look's band: its colours run from InitialStartColor at the root to InitialEndColor
// at the tip, along the band and along both edges of its border (3 design units wide), whatever
// the draw opacity; the glow tints the border's outer edge with the end colour.
class BlackSnotSprite : public SpringSnotSprite {
public:
    static constexpr float BlackBorderWidth = 3.0f;

    BlackSnotSprite(const Content::Effects::IPlayScreen& game, SnotBodyClipBase& owner, float startWidth,
                    float neckWidth, float endWidth);

    // RGB (0, 94, 118) and RGB (0, 254, 254).
    virtual Pelmora2D::Graphics::Color InitialStartColor() const;
    virtual Pelmora2D::Graphics::Color InitialEndColor() const;
    // The colour of station index of count along the band.
    virtual Pelmora2D::Graphics::Color GetIntermidiateColorLineSize(int index, int count) const;

    // InitialEndColor times Glow, alpha 0.
    Pelmora2D::Graphics::Color EndColor() const override;

protected:
    // The base allocation, then the band's colours, once.
    void CreateVectors(int count) override;
    // The band keeps its colours.
    void SetNeckColors() override {}
    void SetBorderColors() override;
    Pelmora2D::Graphics::Color BaseCircleColor() const override;
    Pelmora2D::Graphics::Color EndCircleColor() const override;
    // Between the two initial colours by Glow, alpha 0: the end colour of the one-colour looks.
    Pelmora2D::Graphics::Color GlowBetweenColors() const;
};

}  // namespace Velvane::Gameplay
