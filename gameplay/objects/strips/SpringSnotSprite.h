#pragma once

#include <array>

#include "engine/graphics/Color.h"
#include "engine/graphics/Vertex.h"
#include "gameplay/objects/strips/SnotSprite.h"

namespace Velvane::Content::Effects {
class IPlayScreen;
}

namespace Velvane::Gameplay {

// The grabbable tentacle's band: the plain band with a ring round the root and a filled root disc
// (and a ring round the tip, except in the black look), and a glow that rises while the tentacle is
// Lit (dragged, linked or blinking) and tints the border's outer edge. Glow moves by 0.05 an update.
class SpringSnotSprite : public SnotSprite {
public:
    static constexpr int RootCirclePoints = 16;
    static constexpr int TipCirclePoints = 12;

    SpringSnotSprite(const Content::Effects::IPlayScreen& game, SnotBodyClipBase& owner, float startWidth,
                     float neckWidth, float endWidth);

    bool Lit() const noexcept { return lit_; }
    void SetLit(bool value) noexcept { lit_ = value; }
    float Glow() const noexcept { return glow_; }

    void Update(float dt) override;

    const std::array<Pelmora2D::Graphics::Vertex, 6 * RootCirclePoints>& RootRing() const noexcept {
        return rootRing_;
    }
    const std::array<Pelmora2D::Graphics::Vertex, 6 * TipCirclePoints>& TipRing() const noexcept {
        return tipRing_;
    }
    const std::array<Pelmora2D::Graphics::Vertex, 3 * (RootCirclePoints - 2)>& RootDisc() const noexcept {
        return rootDisc_;
    }

    // (v, v, v) with alpha 0, v = the integer part of Glow x 200.
    Pelmora2D::Graphics::Color EndColor() const override;

protected:
    // The rings, then the band, then its border.
    void DrawPrimitives(Pelmora2D::Graphics::ITexture* texture) override;

    // The ring colours on the circles: the draw colour.
    virtual Pelmora2D::Graphics::Color BaseCircleColor() const;
    virtual Pelmora2D::Graphics::Color EndCircleColor() const;
    virtual void DrawCircles();

    // Colours the rings (circle colour to EndColor) and the disc.
    void SetCirclesColors();
    const Content::Effects::IPlayScreen& Game() const noexcept { return game_; }

private:
    const Content::Effects::IPlayScreen& game_;
    bool lit_ = false;
    float glow_ = 0;
    float lastGlow_ = 1;
    Pelmora2D::Graphics::Color circlesColor_ = Pelmora2D::Graphics::Color::Transparent();
    std::array<Pelmora2D::Vector2, RootCirclePoints> rootCircle_{};
    std::array<Pelmora2D::Vector2, TipCirclePoints> tipCircle_{};
    std::array<Pelmora2D::Graphics::Vertex, 6 * RootCirclePoints> rootRing_{};
    std::array<Pelmora2D::Graphics::Vertex, 6 * TipCirclePoints> tipRing_{};
    std::array<Pelmora2D::Graphics::Vertex, 3 * (RootCirclePoints - 2)> rootDisc_{};
};

}  // namespace Velvane::Gameplay
