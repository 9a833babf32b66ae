#pragma once

#include <string_view>

#include "gameplay/objects/strips/SpringSnotSprite.h"

namespace Velvane::Gameplay {

// The strong tentacle's band: a loose texture laid along the band, a tenth of the texture a
// segment and repeating, tinted by TextureColor; no rings, disc or border.
class TextureSnotSprite : public SpringSnotSprite {
public:
    // Texture u a band segment.
    static constexpr float TextureStepPerSegment = 0.1f;

    // textureName is a loose texture (ClipFactory::GetTexture).
    TextureSnotSprite(const Content::Effects::IPlayScreen& game, SnotBodyClipBase& owner, float startWidth,
                      float neckWidth, float endWidth, std::string_view textureName);

    Pelmora2D::Graphics::Color TextureColor() const noexcept { return textureColor_; }
    // Recolours the band when the colour differs.
    void SetTextureColor(Pelmora2D::Graphics::Color color);

protected:
    // The base allocation, then the band's texture coordinates, once.
    void CreateVectors(int count) override;
    void RefreshTextureCoords(int /*segment*/, int /*firstVertex*/) override {}
    void DrawCircles() override {}
    void DrawBorder() override {}

private:
    Pelmora2D::Graphics::Color textureColor_ = Pelmora2D::Graphics::Color::White();
};

}  // namespace Velvane::Gameplay
